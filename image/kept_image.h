#pragma once
// The decoded pixels of one file, kept while the file on disk stays the same one (the same
// device, inode, size and modification time, platform/file_identity.h), so that reading it
// again costs a look at the file and a copy instead of a decode. A file changed, replaced or
// removed since is read again (and yields no image when it is gone), as a plain read would.

#include <string>

#include "image/decoded_files.h"
#include "image/image.h"
#include "platform/file_identity.h"

class KeptImage {
  public:
    // The image of fileName: a copy of the kept pixels while the file is the one they were
    // read from, else readImageFile now, whose image is kept in their place (nothing is kept
    // when the file yields none).
    Image read(const std::string& fileName);
    // read as an ImageRead; valid while this object lives.
    ImageRead reader();

    // Keeps pixels that were read from fileName when it had the identity taken before the
    // read (a file changed during the read then differs at the next look, and is read again).
    void keep(const std::string& fileName, const FileIdentity& before, Image pixels);
    bool holds(const std::string& fileName) const;

  private:
    std::string keptName;
    FileIdentity keptIdentity;
    Image pixels;
};
