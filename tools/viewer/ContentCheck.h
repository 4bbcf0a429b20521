#pragma once

#include <string>
#include <vector>

namespace halvorn {

/// One line for each fault of the loaded content: what each asset finds wrong with itself, and models over budget.
std::vector<std::string> CheckContent();

} // namespace halvorn
