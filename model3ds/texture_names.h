#pragma once
// Texture names as 3DS files store them, found on a file system that tells letter case apart.
// The files were mostly written on Windows, where "IMAGE1.JPG" opens IMAGE1.jpg and
// ".\textures\wall.jpg" is a path, so a name that does not exist exactly as stored is looked
// for as Windows would have found it.

#include <map>
#include <string>
#include <utility>
#include <vector>

// A stored name as a path here: each "\" separates folders, and leading "./" or ".\" parts
// are dropped. "sub\tex.bmp" gives "sub/tex.bmp", ".\wal67ar_small.jpg" "wal67ar_small.jpg".
std::string textureNameAsPath(const std::string& storedName);

// The entry of a folder that name matches without regard to the case of A to Z: name itself
// when it is among them, else the first match in byte order; empty when none matches.
std::string caseInsensitiveMatch(const std::vector<std::string>& entries, const std::string& name);

// The folders listed while the textures of one model are found: a model's materials and the
// candidates for their normal maps mostly lie in one folder, each name missing in it needs its
// listing, and the folder does not change while the model loads.
class FolderListings {
  public:
    // The names in folder ("" is the working directory): only folders when folders is set, only
    // the rest otherwise. Empty when it cannot be listed.
    const std::vector<std::string>& entriesOf(const std::string& folder, bool folders);

  private:
    std::map<std::pair<std::string, bool>, std::vector<std::string>> listed;
};

// The file to open for a texture name stored in a model whose folder is directory (up to and
// including its "/", or empty): directory + storedName when that exists; else the name as a
// path (textureNameAsPath), with each of its parts, folders and file, matched without regard to
// case where it is not there exactly. When nothing matches, directory + storedName as given,
// which is also the name the missing-file message shows. The folders it lists are kept in
// listings for the next names of the same load.
std::string findTextureFile(const std::string& directory, const std::string& storedName,
                            FolderListings& listings);
// The same for a single name, its folders listed afresh.
std::string findTextureFile(const std::string& directory, const std::string& storedName);
