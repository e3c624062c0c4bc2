/*
 * Parses a tarvelin-cli argument vector against one command's option table and holds the small
 * input and output helpers the commands share. ParseArgs walks the arguments once, sorting each
 * into positional arguments, flags or valued options, and throws UsageError for an unknown,
 * repeated or malformed option; ParsedArgs::has and value then answer the commands' lookups.
 * ParseArgs only knows long names, so a command accepting "-o" must pass its arguments through
 * WithLongOutputOption first. The remaining functions check the count of positional arguments,
 * read an input file under the size cap and write UTF-16 text as UTF-8.
 */
#include "cli/CliSupport.h"

#include <ostream>

#include "conversion/Capacity.h"
#include "conversion/FileBytes.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin::cli {

namespace {

// Linear search of the command's table; a null result is what ParseArgs reports as an unknown
// option.
const OptionSpec* findOption(std::span<const OptionSpec> options, std::string_view name)
{
    for (const OptionSpec& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

bool ParsedArgs::has(std::string_view name) const
{
    // An option counts as given whether it was stored as a flag or as a value, so ParseArgs
    // refuses a repeat of either kind.
    return flags.find(name) != flags.end() || values.find(name) != values.end();
}

std::optional<std::string> ParsedArgs::value(std::string_view name) const
{
    const auto it = values.find(name);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->second;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, std::span<const OptionSpec> options)
{
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", and for a lone "-" (standard input) or any argument without a leading dash,
        // the argument is positional; "a.edl" and "-" both land in positional, in order.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Short options are refused here; "-o" only gets past this point if WithLongOutputOption
        // has already turned it into "--output".
        if (!arg.starts_with("--")) {
            throw UsageError("Unbekannte Option: " + arg);
        }
        // The name runs up to the first "=": "--fps=29,97" gives "fps" with "29,97", while a plain
        // "--fps" takes its value from the next argument.
        const std::size_t equals = arg.find('=');
        const std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionSpec* option = findOption(options, name);
        if (option == nullptr) {
            throw UsageError("Unbekannte Option: --" + name);
        }
        if (parsed.has(name)) {
            throw UsageError("Option mehrfach angegeben: --" + name);
        }
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                throw UsageError("Option --" + name + " nimmt keinen Wert");
            }
            parsed.flags.insert(name);
            continue;
        }
        if (equals != std::string::npos) {
            parsed.values.emplace(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is consumed as the value even when it starts with a dash, so
            // "--gap -1" stores "-1".
            parsed.values.emplace(name, args[++i]);
        } else {
            throw UsageError("Option --" + name + " braucht einen Wert");
        }
    }
    return parsed;
}

std::vector<std::string> WithLongOutputOption(std::vector<std::string> args)
{
    for (std::string& arg : args) {
        // The rewrite stops at "--", so a positional argument "-o" after it stays as it is.
        if (arg == "--") {
            break;
        }
        if (arg == "-o") {
            arg = "--output";
        }
    }
    return args;
}

OutputFormat OutputFormatFrom(const ParsedArgs& parsed)
{
    // Without --format the result is TSV; any name other than tsv, text or xlsx is a usage error.
    const std::string name = parsed.value("format").value_or("tsv");
    OutputFormat format = OutputFormat::Tsv;
    if (name == "text") {
        format = OutputFormat::Text;
    } else if (name == "xlsx") {
        format = OutputFormat::Xlsx;
    } else if (name != "tsv") {
        throw UsageError("Unbekanntes Format: " + name + " (tsv, text oder xlsx)");
    }
    if (format == OutputFormat::Xlsx && !parsed.has("output")) {
        throw UsageError("--format xlsx braucht -o DATEI");
    }
    return format;
}

// The count must match exactly; with too many, the first surplus argument is named in the message.
void RequirePositional(const ParsedArgs& parsed, std::size_t count)
{
    if (parsed.positional.size() < count) {
        throw UsageError("Zu wenige Argumente");
    }
    if (parsed.positional.size() > count) {
        throw UsageError("Zu viele Argumente: " + parsed.positional[count]);
    }
}

std::string ReadInputFile(const std::string& path)
{
    // The size limit and the message for a larger file are handed to ReadFileBytes.
    return ReadFileBytes(path, kMaxFileBytes, std::u16string(kTooLargeMessage));
}

void WriteUtf8(std::ostream& out, std::u16string_view text)
{
    out << toUtf8(text);
}

void WriteLinesUtf8(std::ostream& out, const std::vector<std::u16string>& lines)
{
    // Lines are written in blocks: a stream write per line costs more than converting it, and
    // one text of all lines would be that much fresh memory.
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    block.reserve(kBlock + 256);
    for (const auto& line : lines) {
        appendUtf8(block, line);
        block += '\n';
        // A block is flushed once it reaches 64 KiB, so one long line can take it past the
        // reserved size; the last partial block is written after the loop.
        if (block.size() >= kBlock) {
            out << block;
            block.clear();
        }
    }
    out << block;
}

}  // namespace tarvelin::cli
