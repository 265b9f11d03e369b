// The title and help page shown at start-up and after a full restart.
#include <array>
#include <string>

#include "console/translation.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

// The 17-character field at the right of the title row: a version tag.
constexpr char kCreditField[] = "trafo C++20 v 1.1";
// The size of the array includes the terminating zero, hence the minus 1. The title row is put
// together from pieces of 12, 40, 9 and 17 characters, which fill the 78 columns of the bars, so a
// tag of another length would leave the block's right edge uneven.
static_assert(sizeof kCreditField - 1 == 17);

// N_ marks the texts for translation, and tr() looks them up when the page is printed. The array
// size must match the number of lines, because a missing one would leave a null pointer in the
// loop of showTitlePage.
constexpr std::array<const char*, 13> kHelpLines = {
    N_("   Pomoci tohoto programu muzete navrhovat trafa s jadrem EI o vykonu"),
    N_("na sekundaru  0,3 az 2944 W  (max. 7  sekundarnich vinuti). V tabulce"),
    N_("Vam  budou  pro vypocet  nabidnuty  jadra  EI i s typovym  oznacenim."),
    N_("Program pracuje s tabulkou normalizovanych  dratu  od prumeru 0,03 mm"),
    // TRANSLATORS: room 70
    N_("do prumeru 3,0 mm."),
    N_("   Navrhujete-li trafo pro  trvalou  maximalni zatez  nezapomente, ze"),
    N_("pro optimalni ucinnost by  se ztraty ve vinuti mely  priblizne rovnat"),
    N_("ztratam v jadru. Toho se dosahne volbou nekterych parametru v prubehu"),
    N_("navrhu. Opakovanim  vypoctu s ruznymi  parametry dosahnete pozadovane"),
    // TRANSLATORS: room 70
    N_("vysledky."),
    N_("   Program muzete kdykoliv ukoncit soucasnym stisknutim klaves CTRL a"),
    N_("BREAK. Rutina  pro tisk (menu, bod 2) je  napsana pro  tiskarnu Epson"),
    // TRANSLATORS: room 70
    N_("FX-80 a kompatibilni typy."),
};

// Rows 1 to 5: the blue block, 78 columns wide.
const std::string kStarBar(78, '*');
const std::string kBlankBar(78, ' ');

// Expects the cursor at the top left: the bars print from the current position, while the version
// goes to the absolute row 4, over the blank bar already printed there.
void printTitleBlock(Dialogue& d) {
    Console& c = d.console;
    c.setColour(15, 1);
    c.printText(kStarBar);
    c.endLine();
    c.setColour(11);
    c.printText(kBlankBar);
    c.endLine();
    c.printText("   TR-D/1992");
    c.setColour(15);
    c.printText(tr("        Navrh transformatoru s jadrem EI"));
    c.setColour(11);
    c.printText("         ");
    c.printText(kCreditField);
    c.endLine();
    c.setColour(15);
    c.printText(kBlankBar);
    c.endLine();
    c.moveCursor(4, 35);
    c.printText("V 1.1");
    c.endLine();
    c.printText(kStarBar);
    c.endLine();
}

}  // namespace

void showTitlePage(Dialogue& d) {
    Console& c = d.console;
    printTitleBlock(d);
    c.endLine();
    c.endLine();
    // Background 0 ends the blue set by printTitleBlock. The help text then takes rows 8 to 20,
    // clear of the prompt at row 23.
    c.setColour(14, 0);
    for (const char* line : kHelpLines) {
        c.printBlanks(5);
        c.printText(tr(line));
        c.endLine();
    }
    waitForEnterAtRow23(d);
}

}  // namespace trafo
