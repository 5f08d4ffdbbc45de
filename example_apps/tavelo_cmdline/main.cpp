#include <iostream>

// Placeholder until the command-line tool lands.
int main()
{
    std::cerr << "Usage: tavelo_cmdline <filename> <options>\n";
    return 1;
}
