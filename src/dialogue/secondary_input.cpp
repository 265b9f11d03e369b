// The secondaries: their number, the voltage and current of each, and the total power
// with its limits.
#include "console/translation.h"
#include "design/magnetic_design.h"
#include "design/secondary_power.h"
#include "design/winding_index.h"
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
        d.record.secondaryCount = c.readNumber();
        if (d.record.secondaryCount > 7) {
            c.beep();
            c.endLine();
            c.setColour(12);
            c.printText(tr(" Max. 7 sekundarnich vinuti !"));
            c.endLine();
        } else if (d.record.secondaryCount < 1) {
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
    Winding& secondary = windingAt(d.record, winding);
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
    for (double winding = 1; winding <= d.record.secondaryCount; ++winding) {
        askSecondary(d, winding);
    }
    c.calculate([&] { computeSecondaryPower(d.record); });
    if (isSecondaryPowerOverLimit(d.record)) return refuse(c, tr(" Program neresi PS > 2944 W "));
    // Such a power leaves the design without a loss ratio.
    if (isSecondaryPowerZero(d.record)) return refuse(c, tr(" Program neresi PS = 0 W "));
    return SecondaryOutcome::WithinLimit;
}

}  // namespace trafo
