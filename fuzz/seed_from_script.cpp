// Writes the byte form of a key script, for the dialogue fuzz target's seed corpus:
// seed_from_script SCRIPT OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz_keys.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: seed_from_script SCRIPT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream script;
    script << in.rdbuf();
    try {
        const std::string bytes = trafo::bytesFromKeys(trafo::parseKeyScript(script.str()));
        std::ofstream(argv[2], std::ios::binary) << bytes;
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
