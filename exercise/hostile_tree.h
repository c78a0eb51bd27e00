#pragma once
// A folder tree that holds what an ordinary user's disk may hold and the program must
// survive: a file and a folder this user may not read, a folder whose name holds a
// line break, names that differ only in letter case, a sparse file of 3 GiB, files
// too short to play, a link loop and a dangling link, good recordings of every kind,
// and folders that come and go while they are listed.

#include <filesystem>
#include <random>

namespace zentrova::exercise {

// Builds the tree under root (made when missing).
void buildHostileTree(const std::filesystem::path& root);

// Takes one of the tree's coming-and-going folders away, or brings it back.
void shakeTree(const std::filesystem::path& root, std::mt19937& random);

} // namespace zentrova::exercise
