/*
 * Reads the command line in two independent scans. InformationRequested looks for a request for
 * text alone; ParseStartArguments goes through the arguments in order and stops at the first
 * mistake, which it hands back in `complaint`. UsageFailureText turns that complaint into the
 * lines to print, so nothing here writes to a stream or ends the program.
 */
#include "ui/start_arguments.h"

#include "common/version.h"

namespace ui {

namespace {

const QString kHelp = QStringLiteral(
    "Usage: quenmora [OPTION]... [FILE.wav]\n"
    "Shows the pitch and the harmonics of a sound and plays them back as a tone.\n"
    "FILE is opened at start, as a file dropped on the window is.\n"
    "\n"
    "Options:\n"
    "  --lang LANG  show the windows in LANG for this run: ja (Japanese) or\n"
    "               en (English); otherwise in the language chosen in the\n"
    "               command menu, Japanese until one is chosen\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --           end of the options: a FILE that starts with a dash follows\n"
    "\n"
    "Qt's own options work as in every Qt program, for example\n"
    "  -platform offscreen, -style fusion, -reverse.\n"
    "\n"
    "Example:\n"
    "  quenmora voice.wav\n"
    "  quenmora --lang en voice.wav\n");

const QLatin1String kLangOption("--lang");
const QLatin1String kLangPrefix("--lang=");

// A dash alone and an empty argument do not count as options, so ParseStartArguments takes them as
// the file.
bool IsOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

}  // namespace

// Nothing is checked for mistakes here, so `--lang --help` gives the help, although
// ParseStartArguments would read --help as the name of a language. With both options present the
// first one wins.
std::optional<QString> InformationRequested(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            break;
        }
        if (argument == QLatin1String("--help")) {
            return kHelp;
        }
        if (argument == QLatin1String("--version")) {
            return QStringLiteral("quenmora %1\n").arg(QLatin1String(kQuenmoraVersion));
        }
    }
    return std::nullopt;
}

StartRequest ParseStartArguments(const QStringList& arguments) {
    StartRequest request;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The first "--" is dropped; a second one is an ordinary operand.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == kLangOption || argument.startsWith(kLangPrefix))) {
            // For `--lang=en` this is `en`. For a bare `--lang` it is empty and is replaced by the
            // next argument below.
            QString name = argument.mid(kLangPrefix.size());
            if (argument == kLangOption) {
                if (i + 1 == arguments.size()) {
                    request.complaint = QStringLiteral("option '--lang' requires an argument");
                    return request;
                }
                // Moving i on keeps the loop from reading the language name again as a file.
                name = arguments[++i];
            }
            request.language = LanguageNamed(name);
            if (!request.language) {
                request.complaint =
                    QStringLiteral("invalid language '%1' for '--lang': use ja or en").arg(name);
                return request;
            }
        } else if (!optionsEnded && IsOption(argument)) {
            request.complaint = QStringLiteral("unrecognized option '%1'").arg(argument);
            return request;
        } else if (request.file) {
            request.complaint = QStringLiteral("extra operand '%1'").arg(argument);
            return request;
        } else {
            request.file = argument;
        }
    }
    return request;
}

QString UsageFailureText(const QString& complaint) {
    return QStringLiteral("quenmora: %1\nTry 'quenmora --help' for more information.\n")
        .arg(complaint);
}

}  // namespace ui
