// The secondaries: their number, the voltage and current of each, and the total power
// with its limits.
#include <cstddef>

#include "console/translation.h"
#include "dialogue/pass_steps.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

constexpr char kCursorLeft[] = "\x1d";  // lets the text cover the blank behind a number

void askSecondaryCount(Dialogue& d) {
    Console& c = d.console;
    for (;;) {
        c.endLine();
        c.setColour(15);
        c.printText(tr(" Pocet sekundarnich vinuti     "));
        c.setColour(10);
        d.requirement.secondaryCount = c.readNumber();
        if (d.requirement.secondaryCount > kMaxSecondaries) {
            c.beep();
            c.endLine();
            c.setColour(12);
            c.printText(tr(" Max. 7 sekundarnich vinuti !"));
            c.endLine();
        } else if (d.requirement.secondaryCount < 1) {
            c.beep();
        } else {
            return;
        }
    }
}

// The winding number, then the question; the numeric input follows in colour 10.
double askWindingValue(Console& c, double winding, const char* question) {
    c.setColour(15);
    c.printNumber(winding);
    c.printText(kCursorLeft);
    c.printText(question);
    c.setColour(10);
    return c.readNumber();
}

void askSecondary(Dialogue& d, double winding) {
    Console& c = d.console;
    SecondaryRequirement& secondary =
        d.requirement.secondaries[static_cast<std::size_t>(winding) - 1];
    for (;;) {
        c.endLine();
        secondary.voltage = askWindingValue(c, winding, tr(". sekundarni napeti   [V]    "));
        if (secondary.voltage > 0) break;
        c.beep();
    }
    for (;;) {
        secondary.current = askWindingValue(c, winding, tr(". sekundarni proud    [A]    "));
        if (secondary.current > 0) break;
        c.beep();
    }
}

SecondaryOutcome refuse(Console& c, const char* message) {
    c.beep();
    c.setColour(12);
    c.endLine();
    c.printText(message);
    c.endLine();
    return SecondaryOutcome::Refused;
}

}  // namespace

SecondaryOutcome enterSecondaries(Dialogue& d) {
    Console& c = d.console;
    askSecondaryCount(d);
    c.endLine();
    for (double winding = 1; winding <= d.requirement.secondaryCount; ++winding) {
        askSecondary(d, winding);
    }
    // Every value was asked again until it was above 0: the requirement is taken.
    takeStep(d, DesignStep::Requirement);
    if (calculateStep(d, DesignStep::SecondaryPower)) return SecondaryOutcome::WithinLimit;
    if (d.outcome.status == PassStatus::SecondaryPowerOverLimit) {
        return refuse(c, tr(" Program neresi PS > 2944 W "));
    }
    // Such a power leaves the design without a loss ratio.
    return refuse(c, tr(" Program neresi PS = 0 W "));
}

}  // namespace trafo
