#include "app/tolvane-manual/ManualPage.h"

#include <cctype>
#include <sstream>

namespace App {
namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }
size_t Indent(const std::string& line) { return line.find_first_not_of(' '); }

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Text as man(7) reads it literally: backslashes escaped, a dash that starts a word (an option)
// a minus sign, and no line taken for a request.
std::string Escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool startsWord = i == 0 || text[i - 1] == ' ' || text[i - 1] == '-' || text[i - 1] == '[' ||
                                text[i - 1] == '(' || text[i - 1] == '`';
        if (c == '\\') out += "\\e";
        else if (c == '-' && startsWord) out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// An entry's term: its first word (the option or command) and literal choices in bold, the
// values to fill in in italics; brackets of what may be left out stay plain.
std::string Term(const std::string& term) {
    std::istringstream words{term};
    std::string word, out;
    bool first = true;
    while (words >> word) {
        if (!out.empty()) out += ' ';
        const bool optional = word.size() > 2 && word.front() == '[' && word.back() == ']';
        const std::string inner = optional ? word.substr(1, word.size() - 2) : word;
        const bool literal = first || inner.front() == '-' || inner.find('|') != std::string::npos;
        const std::string styled = (literal ? "\\fB" : "\\fI") + Escaped(inner) + "\\fR";
        out += optional ? "[" + styled + "]" : styled;
        first = false;
    }
    return out;
}

void Paragraphs(std::ostream& out, const std::string& text) {
    std::istringstream lines{text};
    std::string line;
    bool open = false;
    while (std::getline(lines, line)) {
        if (IsBlank(line)) {
            open = false;
            continue;
        }
        if (!open) out << ".PP\n";
        out << Escaped(line.substr(Indent(line))) << "\n";
        open = true;
    }
}

// Writes the help's body (all but its usage line) as sections of the page.
class HelpBody {
public:
    HelpBody(std::ostream& out, const std::string& description) : out(out) {
        out << ".SH DESCRIPTION\n";
        Paragraphs(out, description);
    }

    // `next` is the line after `line` (empty at the end): a term alone is an entry when deeper
    // lines follow it, else one of a list of names.
    void Line(const std::string& line, const std::string& next) {
        if (IsBlank(line)) {
            EndNames();
            inParagraph = false;
            inEntry = false;
            return;
        }
        const size_t indent = Indent(line);
        const std::string text = line.substr(indent);
        if (indent == 0 && text.back() == ':' && text.find(' ') == std::string::npos) {
            Heading(text.substr(0, text.size() - 1));
        } else if (indent == 0) {
            EndNames();
            if (!inParagraph) out << ".PP\n";
            out << Escaped(text) << "\n";
            inParagraph = true;
        } else if (indent <= 2) {
            Entry(text, !IsBlank(next) && Indent(next) > 2);
        } else if (inEntry) {
            // "careful: ..." lines list choices, one to a line.
            const size_t colon = text.find(": ");
            if (colon != std::string::npos && text.find(' ') > colon) out << ".br\n";
            out << Escaped(text) << "\n";
        } else {
            out << Escaped(text) << "\n";
        }
    }

    void End() { EndNames(); }

private:
    void Heading(const std::string& heading) {
        EndNames();
        out << ".SH " << Upper(heading) << "\n";
        inSection = true;
        inParagraph = inEntry = false;
    }

    void Entry(const std::string& text, bool continued) {
        if (!inSection) Heading("options");
        const size_t gap = text.find("  ");
        if (gap == std::string::npos && !continued) {
            // A name alone: one of a list, one to a line.
            if (!inNames) out << ".PP\n.RS\n.nf\n";
            out << "\\fB" << Escaped(text) << "\\fR\n";
            inNames = true;
            return;
        }
        EndNames();
        out << ".TP\n" << Term(text.substr(0, gap)) << "\n";
        if (gap != std::string::npos) out << Escaped(text.substr(text.find_first_not_of(' ', gap))) << "\n";
        inEntry = true;
        inParagraph = false;
    }

    void EndNames() {
        if (inNames) out << ".fi\n.RE\n";
        inNames = false;
    }

    std::ostream& out;
    bool inSection = false, inParagraph = false, inEntry = false, inNames = false;
};

}  // namespace

std::string ManualPageMarkup(const ManualPage& page) {
    std::ostringstream out;
    out << ".TH " << Upper(page.name) << " " << page.section << " \"\" \"" << page.source << "\" \"Games\"\n";
    out << ".SH NAME\n" << Escaped(page.name) << " \\- " << Escaped(page.summary) << "\n";

    std::istringstream help{page.help};
    std::string line;
    std::getline(help, line);
    const std::string usage = line.substr(line.find(':') == std::string::npos ? 0 : line.find(':') + 1);
    std::istringstream words{usage};
    std::string program;
    words >> program;
    std::string arguments;
    std::getline(words, arguments);
    out << ".SH SYNOPSIS\n.B " << Escaped(program) << "\n";
    if (!IsBlank(arguments)) out << Escaped(arguments.substr(Indent(arguments))) << "\n";

    HelpBody body{out, page.description};
    std::string next;
    bool more = static_cast<bool>(std::getline(help, line));
    while (more) {
        more = static_cast<bool>(std::getline(help, next));
        body.Line(line, more ? next : std::string());
        line = next;
    }
    body.End();

    for (const ManualSection& section : page.sections) {
        out << ".SH " << Upper(section.heading) << "\n";
        Paragraphs(out, section.paragraphs);
    }
    return out.str();
}

}  // namespace App
