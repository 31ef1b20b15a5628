/*
 * Command-line entry point that hands the arguments and standard streams to runCfg, whose result
 * becomes the exit status.
 */
#include "CfgCommands.h"

#include <iostream>

int main(int argc, char** argv)
{
    // Skips argv[0], the program name; "prog a b" yields {"a", "b"}.
    std::vector<std::string> args(argv + 1, argv + argc);
    return nuvolar::tools::runCfg(args, std::cout, std::cerr);
}
