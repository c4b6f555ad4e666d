"""Walks the accessibility tree (AT-SPI) of a running KovraPage program as a screen reader sees it.

Usage: accessibility_tree.py <pid> <language file> <program number>
Exit status 0 when every button, field and list has a name, no separator is exposed as a button,
the main window has its plain name and the names come from the given language file; otherwise 1,
with one line per problem. 2 when the program never appears on the accessibility bus.
"""

import os
import sys
import time

import pyatspi

BUTTON_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                pyatspi.ROLE_RADIO_BUTTON}
FIELD_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
               pyatspi.ROLE_SPIN_BUTTON}
LIST_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE,
              pyatspi.ROLE_TREE}
# Entries of the language file whose words must name a control: the open-document button, the
# HTML title field and the page-width field.
OPEN_DOCUMENT, HTML_TITLE, PAGE_WIDTH = 12, 1, 35


def entries(path):
    """The n-th quoted line of a language file is entry n."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line.strip(" \r\n") for line in f]
    return [line[1:-1] for line in lines if len(line) >= 2 and line.startswith('"')
            and line.endswith('"')]


def find_application(pid, seconds):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while we asked
                continue
        time.sleep(0.5)
    return None


def label_of(node):
    """The name of the label a control is labelled by (its caption on the screen), or ""."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if target is not None and (target.name or "").strip():
                    return target.name.strip()
    return ""


def walk(node, path, found):
    try:
        role = node.getRole()
        name = (node.name or "").strip()
        # On Linux a combo box's name is its current item; its caption is the label it is
        # labelled by, which a screen reader reads first.
        if role == pyatspi.ROLE_COMBO_BOX:
            name = label_of(node)
        found.append((role, name, node.getRoleName(), path, node.description or ""))
        count = node.childCount
    except Exception as error:  # pragma: no cover - reported, not fatal
        found.append((None, "", "unreadable", path, str(error)))
        return
    # A combo box's own drop-down list is part of the named box.
    if role == pyatspi.ROLE_COMBO_BOX:
        return
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, f"{path}/{i}", found)


def main():
    pid, language_file, number = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    texts = entries(language_file)
    app = find_application(pid, 60)
    if app is None:
        print(f"KovraPage_{number} (pid {pid}) did not appear on the accessibility bus")
        return 2

    problems = []
    found = []
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    main_names = [f.name for f in frames if f is not None]
    if f"KovraPage {number}" not in main_names:
        problems.append(f"no window named 'KovraPage {number}' (windows: {main_names})")
    for i, frame in enumerate(frames):
        if frame is not None:
            walk(frame, str(i), found)

    if os.environ.get("KOVRA_TREE_DUMP"):
        for _, name, role_name, path, description in found:
            print(f"  {path} {role_name} '{name}' '{description}'")

    separators = 0
    for role, name, role_name, path, description in found:
        if role in BUTTON_ROLES and not name:
            problems.append(f"unnamed {role_name} at {path}")
        if role in FIELD_ROLES and not name:
            problems.append(f"unnamed {role_name} (field) at {path}")
        if role in LIST_ROLES and not name:
            problems.append(f"unnamed {role_name} at {path}")
        if role in BUTTON_ROLES and "separator" in (name + description).lower():
            problems.append(f"separator exposed as {role_name} '{name}' at {path}")
        if role == pyatspi.ROLE_SEPARATOR:
            separators += 1
    if separators < 4:
        problems.append(f"{separators} separators in the tree, the tool bar has 4")

    names = {(role, name) for role, name, _, _, _ in found}
    expected = [
        (BUTTON_ROLES, texts[OPEN_DOCUMENT - 1], "open-document button"),
        (FIELD_ROLES, texts[HTML_TITLE - 1], "HTML title field"),
        (FIELD_ROLES, texts[PAGE_WIDTH - 1], "page-width field"),
    ]
    for roles, name, what in expected:
        if not any(role in roles and found_name == name.strip() for role, found_name in names):
            problems.append(f"the {what} is not named '{name}' from {language_file}")

    for problem in problems:
        print(problem)
    print(f"KovraPage_{number}: {len(found)} accessible objects, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
