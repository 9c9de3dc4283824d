// The manual pages are written from the programs' --help texts (app/tolvane-manual): how the
// help's layout becomes man(7) markup, and that the game's page keeps every option of its help.

#include "app/tolvane-manual/ManualPage.h"
#include "app/tolvane/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The fixed name and source explain the expected text in the cases below: "tool" appears in
// capitals in the .TH line, as TOOL, and as given under NAME and SYNOPSIS.
std::string Markup(const std::string& help) {
    return App::ManualPageMarkup({.name = "tool", .summary = "does things", .source = "Tool 1", .help = help});
}

TEST(ManualPage, TheHelpsLayoutBecomesSectionsEntriesAndLists) {
    struct Case {
        const char* what;
        const char* help;
        const char* markup;  // a part of the page
    };
    // Each markup is only a fragment that must occur somewhere in the page, so a case does not
    // depend on the sections around it. In the entries, literal words such as --fast or on|off are
    // expected in bold and capital placeholders such as N or FILE in italics.
    const Case cases[] = {
        {"the name line", "usage: tool [options]\n", ".TH TOOL 6 \"\" \"Tool 1\" \"Games\"\n.SH NAME\ntool \\- does things\n"},
        {"the synopsis", "usage: tool [options]\n", ".SH SYNOPSIS\n.B tool\n[options]\n"},
        {"entries before any heading are options",
         "usage: tool\n\n  --frames N   stop after N frames\n",
         ".SH OPTIONS\n.TP\n\\fB\\-\\-frames\\fR \\fIN\\fR\nstop after N frames\n"},
        {"an entry carried on by deeper lines", "usage: tool\n  --fast       go\n               faster\n",
         ".TP\n\\fB\\-\\-fast\\fR\ngo\nfaster\n"},
        {"a term alone with its description below", "usage: tool\n  --ads on|off\n               adverts\n",
         ".TP\n\\fB\\-\\-ads\\fR \\fBon|off\\fR\nadverts\n"},
        {"choices listed one to a line", "usage: tool\n  --kind K     one of:\n               calm: slow\n               wild: fast\n",
         "one of:\n.br\ncalm: slow\n.br\nwild: fast\n"},
        {"a heading, its entries, a left-out part in brackets",
         "usage: tool COMMAND\nCommands:\n  new [--force] FILE   write FILE\n",
         ".SH COMMANDS\n.TP\n\\fBnew\\fR [\\fB\\-\\-force\\fR] \\fIFILE\\fR\nwrite FILE\n"},
        {"names alone make a list", "usage: tool\nFields:\n  Money\n  Tools\n\nThe end.\n",
         ".SH FIELDS\n.PP\n.RS\n.nf\n\\fBMoney\\fR\n\\fBTools\\fR\n.fi\n.RE\n.PP\nThe end.\n"},
        {"a paragraph before any heading joins the description", "usage: tool\nReads files.\n",
         ".SH DESCRIPTION\n.PP\nReads files.\n"},
        {"text is never read as markup", "usage: tool\n.hidden \\ and a well-known -1 or --x\n",
         "\\&.hidden \\e and a well-known \\-1 or \\-\\-x\n"},
    };
    for (const Case& c : cases) {
        const std::string page = Markup(c.help);
        EXPECT_NE(page.find(c.markup), std::string::npos) << c.what << ":\n" << page;
    }
}

TEST(ManualPage, TheGamesPageHasEveryOptionOfItsHelp) {
    const std::string help = App::Usage();
    const std::string page = App::ManualPageMarkup({.name = "tolvane", .help = help});
    std::istringstream lines{help};
    std::string line;
    int options = 0;
    while (std::getline(lines, line)) {
        // Only lines indented by exactly two spaces before the dashes count; an option named
        // further along a line, or in a deeper continuation line, is passed over.
        if (line.rfind("  --", 0) != 0) continue;
        // For "  --frames N" the next space is at 10, so 10 - 4 = 6 characters give "frames". With
        // no space after the name, find returns npos and substr stops at the end of the line.
        const std::string option = line.substr(4, line.find(' ', 4) - 4);
        // The two leading dashes are expected escaped, while a hyphen inside the name stays plain.
        EXPECT_NE(page.find(".TP\n\\fB\\-\\-" + option + "\\fR"), std::string::npos) << "--" << option << ":\n" << page;
        ++options;
    }
    // Without this count, a help text with another indentation would match no line, and the loop
    // would pass having checked nothing.
    EXPECT_GT(options, 10) << "the help's options were not found:\n" << help;
}

}  // namespace
