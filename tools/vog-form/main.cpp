// vog-form: loads, checks and converts form files.
//   vog-form check FILE     prints the component tree, one "Name: ClassName" line each
//   vog-form convert FILE   writes the form back as text to standard output
#include <iostream>
#include <string>

#include "FormLoading.h"

using namespace vcl;

namespace {

void PrintTree(const TFormObject& object, int depth) {
  std::cout << std::string(size_t(depth) * 2, ' ') << object.Name << ": " << object.ClassName << "\n";
  for (auto& child : object.Children) PrintTree(child, depth + 1);
}

int Usage() {
  std::cerr << "usage: vog-form check FILE\n"
               "       vog-form convert FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string command = argv[1];
  std::string file = argv[2];
  try {
    vogform::FormSession session(argv[0]);
    if (command == "check") {
      TComponent* root = session.Load(file, false);
      PrintTree(session.Describe(root), 0);
      root->Free();
      return 0;
    }
    if (command == "convert") {
      TComponent* root = session.Load(file, false);
      std::cout << WriteFormText(session.Describe(root));
      root->Free();
      return 0;
    }
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "vog-form: " << file << ": " << e.what() << "\n";
    return 1;
  }
}
