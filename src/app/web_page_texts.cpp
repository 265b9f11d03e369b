/*
 * Answers the pages' request for their wording with one JSON object: the language in use, the two
 * keys for a yes/no question, and a map from Czech text to translated text. The table holds only
 * the Czech originals, and the translation happens when pageTexts runs, not when the table is
 * built. The Czech text itself is the key, so an entry here and the text on a page must agree
 * character for character. A text reworded on a page needs the same change in the table.
 */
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
    // explore.html's fields, limits and materials; explore.js's plot and answers
    CLI_N_("Pozadavek"),
    CLI_N_("Prostor navrhu"),
    CLI_N_("Materialy"),
    CLI_N_("Meze"),
    CLI_N_("Odpoved"),
    CLI_N_("Odhad vykonu"),
    CLI_N_("Primar 2xU, sekundar 2xU,I, odbocky a stejnosmerne vystupy"),
    CLI_N_("Tolerance site (%)"),
    CLI_N_("Katalog jader"),
    CLI_N_("Kostra civky"),
    CLI_N_("Tabulka dratu"),
    CLI_N_("Jakost plechu"),
    CLI_N_("Cena medi (za kg)"),
    CLI_N_("Cena jadra (za kg)"),
    CLI_N_("Trida izolace"),
    CLI_N_("Teplota okoli (C)"),
    CLI_N_("Nejvyssi otepleni (K)"),
    CLI_N_("Nejvyssi otepleni pri vysokem napeti site (K)"),
    CLI_N_("Nejvyssi narust napeti naprazdno (%)"),
    CLI_N_("Nejnizsi ucinnost (%)"),
    CLI_N_("Nejmensi rezerva vysky okna (%)"),
    CLI_N_("Pocet radku"),
    CLI_N_("Odhad"),
    CLI_N_("Cinitel stavby jadra (physical)"),
    CLI_N_("Odbocky primaru (V)"),
    CLI_N_("Stejnosmerne vystupy (U,I[,bridge|centre-tap|half-wave|dual][,capacitor|choke]; jeden "
           "na radek)"),
    CLI_N_("Ubytek diody (V)"),
    CLI_N_("Zvlneni (%)"),
    CLI_N_("Kondenzator (uF)"),
    CLI_N_("Tolerance DC (%)"),
    CLI_N_("Prisne vrstvy (kazdy zavit ma sve misto)"),
    CLI_N_("Vsechny navrhy (misto nejlepsiho kazdeho jadra)"),
    CLI_N_("nejmensi pro vykon a pet nad nim"),
    CLI_N_("standard, none nebo STENA,CELO"),
    CLI_N_("podle zvlneni"),
    CLI_N_("1992 (vychozi)"),
    CLI_N_("podle ztratoveho cisla"),
    CLI_N_("podle ceny"),
    CLI_N_("Pri vysokem (K)"),
    CLI_N_("Narust (%)"),
    CLI_N_("Rezerva (%)"),
    CLI_N_("Cena"),
    CLI_N_("List vinuti"),
    CLI_N_("na Paretove fronte"),
    CLI_N_("zavity se nevejdou do vrstev"),
    CLI_N_("ucinnost proti cene"),
    CLI_N_("cena materialu"),
    CLI_N_("zadny navrh v mezich"),
    CLI_N_("nejlepsi navrh"),
    // the library's controls of explore.html and explore.js; library.html, library.js
    CLI_N_("Jmeno v knihovne"),
    CLI_N_("nahradit navrh stejneho jmena"),
    CLI_N_("Knihovna navrhu"),
    CLI_N_("Do knihovny"),
    CLI_N_("Zadejte jmeno navrhu v knihovne"),
    CLI_N_("Ulozeno do knihovny:"),
    CLI_N_("Ulozit"),
    CLI_N_("Pruzkum navrhu"),
    CLI_N_("Jmeno obsahuje"),
    CLI_N_("Hledat"),
    CLI_N_("Jmeno"),
    CLI_N_("Vykon (W)"),
    CLI_N_("Vytvoren"),
    CLI_N_("Stitky"),
    CLI_N_("Otevrit"),
    CLI_N_("porovnat: prvni a druhy navrh"),
    CLI_N_("Protokol"),
    CLI_N_("Porovnat A a B"),
    CLI_N_("Pole"),
    CLI_N_("Hodnota"),
    CLI_N_("Navrhu v knihovne:"),
    CLI_N_("server nema knihovnu navrhu"),
    CLI_N_("Stredni DC (V)"),
};

}  // namespace

// Builds the whole answer again on each call, so it follows the language in use at that moment.
EndpointAnswer pageTexts() {
    // Starting from an explicit object means the value would still be an object, not null, if the
    // table held no entries.
    nlohmann::json texts = nlohmann::json::object();
    // Each entry goes in under its own Czech text, for example "Jadro" mapped to whatever cliText
    // gives for it. A text listed twice does no harm, because the second assignment overwrites the
    // first with the same translation.
    for (const char* czech : kPageTexts) texts[czech] = cliText(czech);
    EndpointAnswer answer;
    // The outer braces hold pairs that each begin with a string, so they form an object. The yes
    // and no keys go through trc with a context string, since a single letter such as "a" or "n"
    // says too little by itself to be translated. Without a translation in play they are the Czech
    // letters.
    answer.body = nlohmann::json{
        {"language", languageInUse()},
        {"yes", trc("yes key", "a")},
        {"no", trc("no key", "n")},
        {"texts",
         texts}}.dump();
    return answer;
}

}  // namespace trafo
