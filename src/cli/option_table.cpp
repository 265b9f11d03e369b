// Registering an option table with CLI11, and its usage line.
#include "cli/option_table.h"

#include <mutex>
#include <set>
#include <stdexcept>

#include "cli/command_line_text.h"

namespace trafo {

namespace {

// Registers the rows of an option table with CLI11 and builds help texts, usage lines and name
// lists from the same rows. During the parse CLI11 calls the row's function through a wrapper that
// turns std::invalid_argument into CLI11's own ValidationError, so a refused value is reported as
// a usage error. Registered options are remembered in one process-wide set, which fromOptionTable
// asks.
template <typename Take, typename Value>
void taken(const Take& take, const Value& value) {
    try {
        take(value);
    } catch (const std::invalid_argument& error) {
        throw CLI::ValidationError(error.what());
    }
}

// Options are known by address only. The set is shared by every App in the process, so both the
// insertion and the lookup hold the mutex.
struct TableOptions {
    std::mutex mutex;
    std::set<const CLI::Option*> options;
};

TableOptions& tableOptions() {
    static TableOptions registered;
    return registered;
}

}  // namespace

std::string helpOf(const OptionRow& row) {
    const char* text = cliText(row.spec.help);
    if (row.helpFillers.empty()) return text;
    std::string filled;
    std::size_t next = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // A "%s" left over once the fillers run out is copied as it stands. Text put in is not
        // searched again, so a filler may itself contain "%s".
        if (c[0] == '%' && c[1] == 's' && next < row.helpFillers.size()) {
            filled += row.helpFillers[next++];
            ++c;
        } else {
            filled += *c;
        }
    }
    return filled;
}

void addOptionTable(CLI::App& app, const OptionTable& table) {
    for (const OptionRow& row : table) {
        const std::string help = helpOf(row);
        CLI::Option* option = nullptr;
        switch (row.kind) {
            case OptionKind::Value: {
                // The function is copied into the callback, which runs at the parse, when the
                // table may be gone.
                const auto take = row.take;
                option = app.add_option_function<std::string>(
                    row.spec.name, [take](const std::string& value) { taken(take, value); }, help);
                break;
            }
            case OptionKind::Repeated: {
                const auto takeAll = row.takeAll;
                option = app.add_option_function<std::vector<std::string>>(
                    row.spec.name,
                    [takeAll](const std::vector<std::string>& values) { taken(takeAll, values); },
                    help);
                // Without this a vector option would also swallow the words after its first value.
                option->allow_extra_args(false);
                break;
            }
            case OptionKind::Custom:
                option = row.add(app, row.spec.name, help);
                break;
        }
        // A Custom row sets its own type name in `add`; its valueType is not applied here.
        if (row.kind != OptionKind::Custom && *row.spec.valueType != '\0') {
            option->type_name(row.spec.valueType);
        }
        if (row.required) option->required();
        if (!row.shownDefault.empty()) option->default_str(row.shownDefault);
        const std::lock_guard lock(tableOptions().mutex);
        tableOptions().options.insert(option);
    }
}

std::string synopsisLine(const std::string& lead, const OptionTable& table, unsigned line) {
    std::string text = lead;
    for (const OptionRow& row : table) {
        if (*row.spec.synopsis == '\0' || (row.synopsisLines & (1u << line)) == 0) continue;
        text += ' ';
        text += row.spec.synopsis;
    }
    return text;
}

std::vector<std::string> optionNames(const OptionTable& table) {
    std::vector<std::string> names;
    for (const OptionRow& row : table) names.emplace_back(row.spec.name);
    return names;
}

bool fromOptionTable(const CLI::Option& option) {
    const std::lock_guard lock(tableOptions().mutex);
    return tableOptions().options.contains(&option);
}

}  // namespace trafo
