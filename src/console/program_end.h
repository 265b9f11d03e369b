// How the program ends: run-time errors and the end of the program travel as exceptions
// up to the top level, so that every destructor runs and the terminal is restored.
#pragma once

#include <source_location>

namespace trafo {

// A run-time error of the console: number and the location of the failing call.
struct RuntimeError {
    int number;
    int location;
};

enum class EndReason { Normal, Break, Error, KeysExhausted };

// Thrown by Console::endProgram after the console has finished its work.
struct ProgramEnded {
    EndReason reason;
    int errorNumber = 0;
    int location = 0;
};

// Thrown by a front end that has no more keys to give (a key script that ran out).
struct KeysExhausted {};

// A stable number for a place in the program: a number for the file and its line.
int locationNumber(const std::source_location& where);

}  // namespace trafo
