#pragma once
// A height map's decoded pixels kept while its file on disk stays the same one (the same
// device, inode, size and modification time, platform/file_identity.h), so that making its
// normal map again at another strength costs a look at the file instead of a decode. A file
// changed, replaced or removed since is read again (and yields nothing when it is gone), as a
// plain read would.

#include <string>

#include "image/image.h"
#include "platform/file_identity.h"

// The file read as the normal-map conversion reads a height map: its height channel alone
// (heightChannel, image/normal_map.h), or why there is none.
ImageReadResult readHeightMap(const std::string& fileName);
// Its last step: the heights made from a file read with fileProblem. Heights that came back
// empty from a file that gave pixels mean their memory could not be had, which is said, so
// that the fault is None exactly when there are heights.
ImageReadResult heightMapRead(ImageProblem fileProblem, Image heights);

class KeptHeightMap {
  public:
    // The heights of fileName: the kept ones while the file is the one they were read from,
    // else the file read now, whose heights are kept in their place; null when it yields none,
    // with problem saying why (nothing is kept then). Valid until the next call.
    const Image* heights(const std::string& fileName, ImageProblem& problem);

    // Keeps heights (as readHeightMap gives them) read from fileName when it had the identity
    // taken before the read: a file changed during the read differs at the next look, and is
    // read again.
    void keep(const std::string& fileName, const FileIdentity& before, Image heights);

  private:
    std::string keptName;
    FileIdentity keptIdentity;
    Image kept;
};
