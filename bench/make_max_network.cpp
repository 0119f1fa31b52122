// Writes the maximum-size list as digimap.dat into a folder, so the program
// itself can be run on it: kestrel_make_max_network [FOLDER] (default ".").
#include <cstdio>
#include <string>

#include "max_network.h"

int main(int argc, char** argv) {
  const std::string path = std::string(argc > 1 ? argv[1] : ".") + "/digimap.dat";
  const std::string text = kestrel::bench::MaxNetworkText();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
