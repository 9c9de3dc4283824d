// tolvane-save: shows, creates, edits and checks a Tolvane save file. See `tolvane-save --help`.

#include "app/tolvane-save/SaveTool.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return SaveTool{std::cout, std::cerr}.Run(arguments);
}
