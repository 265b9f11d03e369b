#include "app/web_page_texts.h"

#include <nlohmann/json.hpp>

#include "console/free_text.h"
#include "console/translation.h"

namespace trafo {

namespace {

// Every text of web/: as the pages and their scripts write it.
constexpr const char* kPageTexts[] = {
    // index.html, trafo.js
    CLI_N_("obrazovka trafo"),
    CLI_N_("klavesy"),
    CLI_N_("trafo: server je obsazen, zkuste to pozdeji"),
    CLI_N_("trafo: relace skoncila"),
    CLI_N_("trafo: spojeni preruseno"),
    CLI_N_("radne"),
    CLI_N_("necinnost"),
    CLI_N_("server zastaven"),
    // explore.html, explore.js
    CLI_N_("Dialog"),
    CLI_N_("Primar (V)"),
    CLI_N_("Sekundary (U,I; jedno vinuti na radek)"),
    CLI_N_("Jadra"),
    CLI_N_("Magneticka indukce (T)"),
    CLI_N_("Proudova hustota (A/mm2)"),
    CLI_N_("od doporuceni:5:0.1"),
    CLI_N_("Proklad"),
    CLI_N_("s prokladem"),
    CLI_N_("bez prokladu"),
    CLI_N_("oboji"),
    CLI_N_("Razeni"),
    CLI_N_("podle hmotnosti"),
    CLI_N_("podle ucinnosti"),
    CLI_N_("podle otepleni"),
    CLI_N_("podle ztrat"),
    CLI_N_("Pocet navrhu"),
    CLI_N_("Kmitocet (Hz)"),
    CLI_N_("Ztratove cislo (W/kg)"),
    CLI_N_("Prohledat"),
    CLI_N_("Jadro"),
    CLI_N_("Ucinnost (%)"),
    CLI_N_("Otepleni (K)"),
    CLI_N_("Med (g)"),
    CLI_N_("Zelezo (kg)"),
    CLI_N_("Celkem (kg)"),
    CLI_N_("ucinnost proti hmotnosti"),
    CLI_N_("hmotnost (kg)"),
    CLI_N_("ucinnost (%)"),
    CLI_N_("Pocitam..."),
    CLI_N_("kandidatu"),
    CLI_N_("navrhu zustalo"),
};

}  // namespace

EndpointAnswer pageTexts() {
    nlohmann::json texts = nlohmann::json::object();
    for (const char* czech : kPageTexts) texts[czech] = cliText(czech);
    EndpointAnswer answer;
    answer.body = nlohmann::json{
        {"language", languageInUse()},
        {"yes", trc("yes key", "a")},
        {"no", trc("no key", "n")},
        {"texts",
         texts}}.dump();
    return answer;
}

}  // namespace trafo
