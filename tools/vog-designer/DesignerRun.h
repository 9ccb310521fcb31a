// vog-designer run: the packages loaded, the designer's main window and the form opened in
// design mode on the headless desktop, and the script run against it, every line of the report stamped
// with the virtual time as vog-form play stamps its trace.
#pragma once

#include <string>
#include <vector>

namespace vogdesigner {

// `where` names the file that a raised error belongs to. Returns the exit status.
int RunScript(const std::vector<std::string>& packageFiles, const std::string& formFile, const std::string& scriptFile,
              std::string& where);

}  // namespace vogdesigner
