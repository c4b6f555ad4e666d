"""Finds user-facing words written into the source instead of the language files.

Usage: user_texts.py <source dir>. Every string literal under src/ and apps/ that holds words (two
or more words of letters, like "could not be opened") is a text someone may read; each must be
a language-file entry, or be listed below with the reason it stays in the code. Exit status 1
and one line per literal found otherwise.
"""

import pathlib
import re
import sys

# file (relative to the source folder), the literal's words (a regular expression matched against
# the whole literal), and why it stays.
ALLOWED = [
    # Words the programs show the same in every language by design.
    ("src/features/html/layout.cpp", r"Total Page : +", "status counter, fixed words"),
    ("src/features/html/page_set.cpp", r"Total Files : +", "status counter, fixed words"),
    ("src/commands/commands/project_commands.cpp", r"Document Length : ",
     "status counter, fixed words"),
    ("src/window/ui/menubar/menu_bar.cpp", r".*",
     "KovraPage_3's built-in menu captions: the language file's entry replaces each, four keep "
     "theirs by design"),
    ("src/window/ui/menubar/about_menu.cpp", r"About KovraPage and KovraSystems",
     "the About box's own menu: the names of the program and its maker"),
    ("src/window/ui/about_box.cpp", r"KovraPage by KovraSystems", "the program and its maker"),
    ("src/base/core/shared_state.cpp", r"by KovraSystems",
     "the start value of the pages' bottom text, a value the user replaces"),
    # Read before any language file is: they say why none could be read or chosen.
    ("src/features/i18n/language_file.cpp", r".*",
     "language-file errors at start-up, when no language is loaded (with one loaded, "
     "LanguageProblemMessage words them from the language file)"),
    ("src/features/i18n/language_file.h", r".*", "what a lacking entry is for, in those errors"),
    ("src/base/platform/shipped_files.cpp", r".*",
     "stderr notes of the program-folder update, made before a language file is chosen"),
    ("apps/launcher/main.cpp", r".*", "the launcher reads no language file: stderr notes"),
    # The reasons the system gives, in its style; they stand inside a translated message.
    ("src/base/platform/text_files.cpp", r".*", "read-failure reasons, as the system words them"),
    ("src/features/import/converter_process.cpp", r"too many converters running at once",
     "start-failure reason beside the system's own"),
    # Diagnostics that never reach a window: why the built-in reader declined a document (the
    # user sees the translated kind of decline).
    ("src/features/import/office_common.cpp", r".*", "decline details for tests and fuzzers"),
    ("src/features/import/office_reader.cpp", r".*", "decline details for tests and fuzzers"),
    ("src/features/import/odf_text.cpp", r".*", "decline details for tests and fuzzers"),
    ("src/features/import/wordml_text.cpp", r".*", "decline details for tests and fuzzers"),
    ("src/window/ui/main_window.cpp", r"KovraPage: the changed work could not be kept: %s",
     "a note on stderr at session end, when no window can show a message any more"),
    ("src/base/platform/argument_paths.cpp", r".*", "never shown: the argument goes on as text"),
    # The command line's syntax: usage errors are in the language of the flags and --help.
    ("src/commands/commands/publish_cli.cpp",
     r"(no INPUT given|give exactly one INPUT|--.*|the bottom text links to .*|give --.*)",
     "command-line usage errors, in the language of the flags and --help"),
    # The built-in English words of the program's messages, for a language file made before
    # them (checked against Lang_en.txt).
    ("src/base/core/message_texts.cpp", r".*", "English words for older language files"),
    ("src/commands/commands/option_commands.cpp", r".*", "English words for older language files"),
    ("src/commands/commands/publish_commands.cpp", r"Lines per page",
     "stands in for an empty caption entry"),
    ("src/commands/commands/command_registry.cpp", r".*",
     "the developers' descriptions of the commands, never shown"),
    # Names, not words.
    ("src/window/ui/fonts.cpp", r"(DejaVu Sans.*|Liberation Sans.*)", "font families"),
    ("src/window/ui/pictures.cpp", r"DejaVu Sans", "font family"),
    ("src/window/ui/skin/skin.cpp", r"Blue Media", "the name of a skin"),
]

# Whole stretches of a file, from a line matching the first expression to one matching the second.
REGIONS = [
    ("src/commands/commands/publish_cli.cpp", r"constexpr std::array<Flag, \d+> Flags", r"^}};",
     "kovrapage-publish --help: a developer-facing command line, documented in English like its "
     "flags, its man page and the scripts that call it"),
    ("src/commands/commands/publish_cli.cpp", r"^QString PublishUsage\(\)", r"^}",
     "kovrapage-publish --help, as above"),
]

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
WORDS = re.compile(r"[A-Za-z][a-z']+ [A-Za-z']+")
# Literals that are code, markup or data rather than words for a reader.
NOT_WORDS = re.compile(r"^\s*<|<[a-z!/]|[={};]|'\+|://|^\(\?|\\\\|^[A-Z]+:[A-Z]+$")


def code_lines(text):
    """The lines of a C++ file with comments blanked out (strings kept)."""
    out, i, n = [], 0, len(text)
    buf = []
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            buf.append("\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            buf.append(text[i:j + 1])
            i = j + 1
            continue
        buf.append(c)
        i += 1
    return "".join(buf).split("\n")


def main():
    root = pathlib.Path(sys.argv[1])
    allowed = [(f, re.compile(p), why) for f, p, why in ALLOWED]
    used = set()
    found = []
    regions = [(f, re.compile(a), re.compile(b), why) for f, a, b, why in REGIONS]
    for path in sorted(list(root.glob("src/**/*.cpp")) + list(root.glob("src/**/*.h")) +
                       list(root.glob("apps/**/*.cpp"))):
        relative = path.relative_to(root).as_posix()
        inside = None
        for number, line in enumerate(code_lines(path.read_text(encoding="utf-8")), 1):
            if inside is None:
                inside = next((r for r in regions if r[0] == relative and r[1].search(line)), None)
            elif inside[2].search(line):
                inside = None
                continue
            if inside is not None:
                continue
            # Includes, environment names and assertions are for developers.
            if re.search(r"#include|qgetenv|qEnvironmentVariable|assert", line):
                continue
            for match in LITERAL.finditer(line):
                literal = match.group(1)
                if not WORDS.search(literal) or NOT_WORDS.search(literal):
                    continue
                reason = next((i for i, (f, p, _) in enumerate(allowed)
                               if f == relative and p.fullmatch(literal)), None)
                if reason is None:
                    found.append(f"{relative}:{number}: \"{literal}\"")
                else:
                    used.add(reason)
    for line in found:
        print(line)
    stale = [f"{f}: {p.pattern} ({why})" for i, (f, p, why) in enumerate(allowed)
             if i not in used]
    for line in stale:
        print(f"allowed but no longer found, remove it from the list: {line}")
    if found:
        print(f"{len(found)} user-facing literals outside the language files: add an entry to "
              "languages/Lang_*.txt and name it in core/message_entries.h")
    return 1 if found or stale else 0


if __name__ == "__main__":
    sys.exit(main())
