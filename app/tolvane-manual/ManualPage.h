#pragma once
// A manual page (man(7) markup) written from a program's --help text, so that the page and the
// help cannot tell different stories. The help is read the way it is laid out for a terminal:
//
//   usage: NAME ARGUMENTS          the first line: the synopsis
//   plain text                     a paragraph; blank lines separate paragraphs
//   Heading:                       a line of its own ending in a colon starts a section
//     TERM   description           an entry: the term, two or more spaces, what it does
//                  more words      deeper lines carry the entry on ("name: ..." lines break)
//     TERM                         an entry alone: one of a list of names
//
// Entries before any heading are the OPTIONS; paragraphs before any heading join the description.

#include <string>
#include <vector>

namespace App {

struct ManualSection {
    std::string heading;     // "ENVIRONMENT"
    std::string paragraphs;  // plain text; blank lines separate paragraphs
};

struct ManualPage {
    std::string name;         // "tolvane"
    int section = 6;          // 6: games
    std::string summary;      // what the NAME line says after the dash
    std::string source;       // "Tolvane 0.1.0"
    std::string description;  // plain text; blank lines separate paragraphs
    std::string help;         // the program's --help text
    std::vector<ManualSection> sections;  // after those of the help
};

std::string ManualPageMarkup(const ManualPage& page);

}  // namespace App
