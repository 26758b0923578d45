#!/usr/bin/env python3
"""The main window as a screen reader sees it: reads its accessible tree
over the AT-SPI bus with pyatspi and presses keys as a user would.

    atspi_window_check.py PARIVO [PARIVO_TEAMS]

With the text tool, games are kept and their results recorded first, so
the Results dialog has ratings to suggest. Run inside x11_session.py --bus
--wm. Exits with 77 (skip) when pyatspi is missing or the window never
shows on the bus, 1 when a check fails.
"""
import os
import subprocess
import sys
import time

SKIP = 77

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as error:
    print(f"SKIPPED: no AT-SPI client for Python here ({error}); install python3-pyatspi")
    sys.exit(SKIP)

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Runs the event loop for a while, so the bus's events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def poll(condition, attempts=100):
    """Pumps events until the condition holds, a bounded number of times."""
    for _ in range(attempts):
        value = condition()
        if value:
            return value
        pump(0.05)
    return condition()


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def states(node):
    return node.getState()


def find(root, role, name):
    for node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


class Events:
    """Records the bus's events of the given kinds as (kind, source name, detail)."""

    # One listener on the bus for each kind, handing each event to every
    # recorder: a second listener for the same kind is not called.
    recorders = []
    listening = set()

    @staticmethod
    def dispatch(event):
        for recorder in Events.recorders:
            if event.type in recorder.kinds:
                recorder.record(event)

    def __init__(self, *kinds):
        self.seen = []
        self.kinds = kinds
        Events.recorders.append(self)
        for kind in kinds:
            if kind not in Events.listening:
                Events.listening.add(kind)
                pyatspi.Registry.registerEventListener(Events.dispatch, kind)

    def record(self, event):
        # What a reader hears is what the source holds when the event comes.
        source = event.source
        said = None
        try:
            if source is not None and event.type.endswith("accessible-description"):
                said = source.description
            elif source is not None and event.type.endswith("accessible-value"):
                said = source.queryValue().currentValue
            elif source is not None and event.type == "object:state-changed:showing":
                said = (source.getRoleName(), event.detail1)
            name = source.name if source else None
        except GLib.GError:
            return  # gone before it could be read: a list's item filled anew
        self.seen.append((event.type, name, said))

    def clear(self):
        pump(0.1)
        self.seen.clear()

    def where(self, kind, source):
        return [data for (seen, name, data) in self.seen if seen == kind and name == source]


KEYSYMS = {"Right": 0xFF53, "Left": 0xFF51, "End": 0xFF57, "Tab": 0xFF09, "Escape": 0xFF1B,
           "space": 0x20, "Down": 0xFF54, "Up": 0xFF52, "Delete": 0xFFFF, "Return": 0xFF0D,
           "F4": 0xFFC1, "Home": 0xFF50}
KEYSYMS.update({letter: ord(letter) for letter in "aklnoprstu"})


def press(keysym_name):
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[keysym_name], None, pyatspi.KEY_SYM)


def press_with_modifier(modifier, keysym_name):
    mask = 1 << int(modifier)
    pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
    press(keysym_name)
    pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)


def press_with_control(keysym_name):
    # Control held through the modifier lock, as the bus offers no keysym
    # press without its release.
    control_mask = 1 << pyatspi.MODIFIER_CONTROL
    pyatspi.Registry.generateKeyboardEvent(control_mask, None, pyatspi.KEY_LOCKMODIFIERS)
    press(keysym_name)
    pyatspi.Registry.generateKeyboardEvent(control_mask, None, pyatspi.KEY_UNLOCKMODIFIERS)


def check_players(dialog, window):
    """The active players are check boxes in a group named Active players: a
    reader hears each one, checked or not, as something to check."""
    group = find(dialog, "panel", "Active players")
    check(group is not None, "the players' group is a panel named Active players")
    if group is None:
        return
    boxes = [n for n in group if n is not None and n.getRoleName() == "check box"]
    names = [n.name for n in boxes]
    check(names == ["Kim", "Rex", "Juno", "Pix", "Nova", "Bolt", "Zed", "Moss", "Tiko"],
          f"every active player is a check box named by the plain name: {names}")
    if len(boxes) < 2:
        return
    first, second = boxes[0], boxes[1]
    check(second.description == "Team Shooter: 2 minus",
          f"its description says the grade in words: {second.description!r}")
    check(not states(second).contains(pyatspi.STATE_CHECKED), "Rex starts unchecked")
    # STATE_CHECKABLE is exported by the bridge or not for every check box
    # alike (Qt 6.4 exports it for none); an unchecked player carries it
    # exactly when the window's own check boxes do.
    active_box = find(window, "check box", "PLAYER 10 active")
    check(active_box is not None and not states(active_box).contains(pyatspi.STATE_CHECKED),
          "the window's box PLAYER 10 active is an unchecked check box")
    if active_box is not None:
        bridge = states(active_box).contains(pyatspi.STATE_CHECKABLE)
        print(f"note: the bridge {'exports' if bridge else 'does not export'} STATE_CHECKABLE "
              "on an unchecked check box", flush=True)
        check(states(second).contains(pyatspi.STATE_CHECKABLE) == bridge,
              "the unchecked player Rex is as checkable as a check box of the window")
    # Alt+P takes the focus to the current player, the first at the start;
    # Down goes to the next and Space checks it, which the bus hears.
    press_with_modifier(pyatspi.MODIFIER_ALT, "p")
    check(poll(lambda: states(first).contains(pyatspi.STATE_FOCUSED)),
          "Alt+P gives the focus to the first player, Kim")
    events = Events("object:state-changed:checked", "object:state-changed:focused")
    events.clear()
    press("Down")
    check(poll(lambda: states(second).contains(pyatspi.STATE_FOCUSED)), "Down goes to Rex")
    check(poll(lambda: events.where("object:state-changed:focused", "Rex")),
          f"the bus hears Rex take the focus: {events.seen}")
    events.clear()
    press("space")
    check(poll(lambda: events.where("object:state-changed:checked", "Rex")),
          f"Space sends a checked change for Rex: {events.seen}")
    check(states(second).contains(pyatspi.STATE_CHECKED), "Rex is then checked")
    # Away and back: Alt+P returns to Rex, the current player.
    press_with_modifier(pyatspi.MODIFIER_ALT, "t")
    poll(lambda: not states(second).contains(pyatspi.STATE_FOCUSED))
    press_with_modifier(pyatspi.MODIFIER_ALT, "p")
    check(poll(lambda: states(second).contains(pyatspi.STATE_FOCUSED)),
          "Alt+P returns to the current player, Rex")
    press("space")
    check(poll(lambda: not states(second).contains(pyatspi.STATE_CHECKED)),
          "Space again takes the check back")


def notifications(events):
    """The names of the notifications that started showing, in order."""
    return [name for (kind, name, data) in events.seen
            if kind == "object:state-changed:showing" and data == ("notification", 1)]


def focused_in(root, roles=None):
    return next((n for n in walk(root) if n is not root and states(n).contains(
        pyatspi.STATE_FOCUSED) and (roles is None or n.getRoleName() in roles)), None)


ITEMS = ("list item", "table cell", "tree item")


def check_list_on_focus(dialog, name, events, reach):
    """A list that gains the focus has its first item current and selected,
    and the bus hears that item take the focus, named in words."""
    view = find(dialog, "list", name)
    check(view is not None and view.childCount > 0, f"the list {name!r} holds items")
    if view is None or view.childCount == 0:
        return None
    first = view[0]
    events.clear()
    reach()
    check(poll(lambda: states(first).contains(pyatspi.STATE_FOCUSED)
               and states(first).contains(pyatspi.STATE_SELECTED)),
          f"{name}: the first item, {first.name!r}, is current and selected on focus")
    check(poll(lambda: events.where("object:state-changed:focused", first.name)),
          f"{name}: the bus hears the first item take the focus: {events.seen}")
    return first


def check_pick_events(dialog, events):
    """The split said at the opening and after Another, once each; the team
    lists in words; a rule no split can meet said as an error."""
    opened = poll(lambda: [n for n in notifications(events)
                           if n.startswith("Team Alpha: ") and "; Team Beta: " in n])
    check(opened, f"the opening says the split with both teams: {notifications(events)}")
    # As a user does: Alt+T to the category, Tab past "Fair in" to the first
    # team.
    first = check_list_on_focus(dialog, "Team Alpha", events, lambda: (
        press_with_modifier(pyatspi.MODIFIER_ALT, "t"), press("Tab"), press("Tab")))
    if first is not None:
        spoken = first.name
        check("\u2068" not in spoken and "\u2069" not in spoken and "[" not in spoken
              and ", " in spoken, f"a team's player is said in words: {spoken!r}")
    # From the Copy button, outside the lists: Alt+A leaves the focus there.
    copy = find(dialog, "push button", "Copy")
    copy.queryComponent().grabFocus()
    poll(lambda: states(copy).contains(pyatspi.STATE_FOCUSED))
    events.clear()
    press_with_modifier(pyatspi.MODIFIER_ALT, "a")
    poll(lambda: notifications(events))
    pump(1.0)
    said = notifications(events)
    check(len(said) == 1 and said[0].startswith("Team Alpha: ") and "; Team Beta: " in said[0],
          f"Another sends one announcement with both teams: {said}")
    # Qt 6.4 tells of a focus move when a list's current item is set, even
    # where the list has no focus; a reader would follow it into the list.
    moved = [name for (kind, name, _) in events.seen if kind == "object:state-changed:focused"]
    check(not moved, f"Another moves no focus into the team lists: {moved}")

    # Every player kept together: no split can meet that.
    group = find(dialog, "panel", "Active players")
    boxes = [n for n in group if n is not None and n.getRoleName() == "check box"] if group else []
    for box in boxes:
        if not states(box).contains(pyatspi.STATE_CHECKED):
            box.queryAction().doAction(0)
    poll(lambda: all(states(b).contains(pyatspi.STATE_CHECKED) for b in boxes))
    events.clear()
    press_with_modifier(pyatspi.MODIFIER_ALT, "k")
    errors = poll(lambda: [n for n in notifications(events) if n.startswith("Error: ")])
    check(errors, f"a rule no split can meet is said as an error: {notifications(events)}")
    rules = find(dialog, "list", "Rules")
    rule = rules[rules.childCount - 1] if rules is not None and rules.childCount else None
    check(rule is not None and poll(lambda: states(rule).contains(pyatspi.STATE_FOCUSED)),
          f"the focus is on the new rule: {focused_in(dialog).name if focused_in(dialog) else None!r}")
    # Delete in the list takes the rule back, and the split is said again.
    events.clear()
    press("Delete")
    check(poll(lambda: [n for n in notifications(events) if n.startswith("Team Alpha: ")]),
          f"removing the rule says the split again: {notifications(events)}")
    check(states(rules).contains(pyatspi.STATE_FOCUSED) or focused_in(rules) is not None,
          "the focus stays in the Rules list")


def check_results_dialog(app, events):
    """Ctrl+R opens "Results" on the newest game, said with its headings;
    Set result is said and keeps the focus; a wrong score is said as an error."""
    events.clear()
    press_with_control("r")
    dialog = poll(lambda: next((w for w in app if w is not None and w.getRoleName() == "dialog"),
                               None))
    check(dialog is not None and dialog.name == "Results", "Ctrl+R opens Results")
    if dialog is None:
        return
    cell = poll(lambda: focused_in(dialog, ITEMS))
    check(cell is not None and cell.name.startswith("Kept: ")
          and states(cell).contains(pyatspi.STATE_SELECTED),
          f"the selected game has the focus, said with its heading: {cell.name if cell else None!r}")
    # Alt+S presses Set result where the focus is: on the games, which keep it.
    games = find(dialog, "tree", "Kept games") or find(dialog, "tree table", "Kept games")
    events.clear()
    press_with_modifier(pyatspi.MODIFIER_ALT, "s")
    check(poll(lambda: [n for n in notifications(events) if n.startswith("Recorded: ")]),
          f"Set result says what it recorded: {notifications(events)}")
    pump(0.3)
    check(games is not None and states(games).contains(pyatspi.STATE_FOCUSED),
          f"the focus stays on the games: {focused_in(dialog).name if focused_in(dialog) else None!r}")
    score = find(dialog, "text", "Score")
    if score is not None:
        score.queryEditableText().setTextContents("1:3")
        events.clear()
        press_with_modifier(pyatspi.MODIFIER_ALT, "s")
        check(poll(lambda: [n for n in notifications(events) if n.startswith("Error: ")]),
              f"a score that contradicts the result is said as an error: {notifications(events)}")
    check_apply(dialog, events)
    press("Escape")
    poll(lambda: not any(w is not None and w.getRoleName() == "dialog" for w in app))


def focused_buttons(root):
    return [n.name for n in walk(root)
            if n.getRoleName() == "push button" and states(n).contains(pyatspi.STATE_FOCUSED)]


def focus_on(button):
    """Gives the button the focus and waits until the bus says it has it."""
    button.queryComponent().grabFocus()
    return poll(lambda: states(button).contains(pyatspi.STATE_FOCUSED), attempts=200)


def check_apply(dialog, events):
    """Apply says the change in words and keeps the focus on the button;
    Apply all empties the list, says every change, and the focus goes on
    to the next control, not into the empty list."""
    suggestions = find(dialog, "tree", "Suggested ratings") or find(
        dialog, "tree table", "Suggested ratings")
    apply_one = find(dialog, "push button", "Apply")
    apply_all = find(dialog, "push button", "Apply all")
    close = find(dialog, "push button", "Close")
    rows = lambda: suggestions.queryTable().nRows if suggestions is not None else 0
    check(suggestions is not None and rows() > 1,
          f"the kept games suggest more than one rating: {rows()} rows")
    if suggestions is None or rows() < 2 or None in (apply_one, apply_all, close):
        return
    check(focus_on(apply_one), "the Apply button takes the focus")
    before = rows()
    events.clear()
    press_with_modifier(pyatspi.MODIFIER_ALT, "a")
    changed = poll(lambda: [n for n in notifications(events) if n.startswith("Changed ")],
                   attempts=200)
    check(changed and ", " in changed[0] and " to " in changed[0] and "->" not in changed[0],
          f"Apply says the change in words: {notifications(events)}")
    check(poll(lambda: rows() == before - 1, attempts=200),
          f"the applied row leaves the list: {before} -> {rows()}")
    check(states(apply_one).contains(pyatspi.STATE_FOCUSED),
          f"the focus stays on Apply: {focused_buttons(dialog)}")
    moved = [name for (kind, name, _) in events.seen if kind == "object:state-changed:focused"
             and name != "Apply"]
    check(not moved, f"Apply moves no focus elsewhere, where a reader would follow: {moved}")

    check(focus_on(apply_all), "the Apply all button takes the focus")
    events.clear()
    press_with_modifier(pyatspi.MODIFIER_ALT, "l")
    changed = poll(lambda: [n for n in notifications(events) if n.startswith("Changed ")],
                   attempts=200)
    check(changed and "->" not in changed[0],
          f"Apply all says every change in words: {notifications(events)}")
    check(poll(lambda: rows() == 0, attempts=200), f"Apply all empties the list: {rows()} rows")
    check(poll(lambda: states(close).contains(pyatspi.STATE_FOCUSED), attempts=200),
          "the focus moves on to the next control, Close")
    check(poll(lambda: events.where("object:state-changed:focused", "Close"), attempts=200),
          f"the bus hears Close take the focus: {events.seen}")
    check(not states(suggestions).contains(pyatspi.STATE_FOCUSED),
          "the focus is not in the empty list")


def check_pick_dialog(app, window):
    """Ctrl+P opens "Pick Teams"; its controls as a screen reader finds them."""
    heard = Events("object:state-changed:showing", "object:state-changed:focused")
    heard.clear()
    press_with_control("p")
    dialog = poll(lambda: next((w for w in app if w is not None and w.getRoleName() == "dialog"),
                               None))
    check(dialog is not None, "Ctrl+P opens a dialog on the bus")
    if dialog is None:
        return
    check(dialog.name == "Pick Teams", f"the dialog is named Pick Teams: {dialog.name!r}")
    # Keys go to the active window: wait for the dialog to be it.
    check(poll(lambda: states(dialog).contains(pyatspi.STATE_ACTIVE), attempts=200),
          "the dialog is active")
    # Qt's bridge on Linux names a combo box by its value and points to its
    # label with a labelled-by relation, which is what a reader speaks first.
    combos = [n for n in walk(dialog) if n.getRoleName() == "combo box"]
    labels = {}
    for combo in combos:
        for relation in combo.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                labels[relation.getTarget(0).name] = combo.name
    for label, value in (("Category:", "Team Shooter"), ("Team sizes:", "Equal (one player more at most)")):
        check(labels.get(label) == value,
              f"the combo box labelled {label!r} tells its value {value!r}: {labels}")
    # Alt+T, the label's shortcut, takes the focus to the category box; Down
    # then chooses the next category, and the box says so.
    category = next((c for c in combos if c.name == "Team Shooter"), None)
    check(category is not None, "the category box holds Team Shooter")
    if category is not None:
        press_with_modifier(pyatspi.MODIFIER_ALT, "t")
        check(poll(lambda: states(category).contains(pyatspi.STATE_FOCUSED), attempts=200),
              "Alt+T takes the focus to the category box")
        events = Events("object:property-change:accessible-name", "object:selection-changed")
        events.clear()
        press("Down")
        check(poll(lambda: ("object:property-change:accessible-name", "Strategy", None)
                   in events.seen),
              f"Down on the category box tells its new value, Strategy: {events.seen}")
        check(category.name == "Strategy", f"the box then holds Strategy: {category.name!r}")
        press("Up")
        check(poll(lambda: category.name == "Team Shooter"), "Up goes back to Team Shooter")
    defaults = [n.name for n in walk(dialog) if n.getRoleName() == "push button"
                and states(n).contains(pyatspi.STATE_IS_DEFAULT)]
    check(not defaults, f"no button is a hidden default: {defaults}")
    check_players(dialog, window)
    rules = find(dialog, "list", "Rules")
    check(rules is not None and states(rules).contains(pyatspi.STATE_FOCUSABLE),
          "the Rules list can take the focus, empty or not")
    check_pick_events(dialog, heard)
    # "Use these teams" keeps the split and closes, a game for Results.
    press_with_modifier(pyatspi.MODIFIER_ALT, "u")
    check(poll(lambda: not any(w is not None and w.getRoleName() == "dialog" for w in app)),
          "Use these teams closes the dialog")
    check(poll(lambda: "Teams kept for Results" in notifications(heard), attempts=200),
          f"the window says the teams were kept: {notifications(heard)}")
    check_results_dialog(app, heard)


def check_pane_start(pane):
    """Ctrl+Home in a pane: the bus hears the caret move to the start, and
    the line there, what a reader says, is the heading."""
    pane.queryComponent().grabFocus()
    check(poll(lambda: states(pane).contains(pyatspi.STATE_FOCUSED), attempts=200),
          "the EQUAL pane takes the focus")
    text = pane.queryText()
    check(text.caretOffset > 0, f"the caret starts after the heading: {text.caretOffset}")
    moves = Events("object:text-caret-moved")
    moves.clear()
    press_with_control("Home")
    check(poll(lambda: moves.where("object:text-caret-moved", "EQUAL teams"), attempts=200),
          f"Ctrl+Home sends a caret move: {moves.seen}")
    check(poll(lambda: text.caretOffset == 0), f"the caret is at the start: {text.caretOffset}")
    line = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0].rstrip("\n") == "EQUAL Teams" and line[1] == 0,
          f"the line at the caret is the heading: {line}")


def keep_games(teams):
    """Kept games with results, as the text tool records them, so that the
    Results dialog has ratings to suggest."""
    for _ in range(8):
        for command in (["--pick", "--keep"], ["--result", "alpha"]):
            subprocess.run([teams] + command, stdout=subprocess.DEVNULL, check=True)


def check_refused_close(app, window, parivo):
    """A close whose save fails is refused, and the reason is an alert a
    reader speaks, with the focus on its button; once the save can succeed,
    the close goes through."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "parivo")
    aside = folder + ".aside"
    os.rename(folder, aside)
    with open(folder, "w", encoding="utf-8") as blocker:
        blocker.write("a file where the settings folder belongs\n")
    try:
        window.queryComponent().grabFocus()
        poll(lambda: states(window).contains(pyatspi.STATE_ACTIVE), attempts=200)
        press_with_modifier(pyatspi.MODIFIER_ALT, "F4")
        alert = poll(lambda: next((w for w in app if w is not None
                                   and w.getRoleName() == "alert"), None), attempts=200)
        check(alert is not None, "a close whose save fails shows an alert")
        if alert is None:
            return
        said = " ".join(n.name for n in walk(alert) if n.getRoleName() == "label")
        check("pvsetup.ini" in said or "parivo" in said,
              f"the alert says why the window stays: {said!r}")
        ok = poll(lambda: focused_in(alert, ("push button",)), attempts=200)
        check(ok is not None, "the focus is on the alert's button")
        check(parivo.poll() is None, "the window stays open")
        press("Return")
        check(poll(lambda: not any(w is not None and w.getRoleName() == "alert" for w in app),
                   attempts=200), "Return closes the alert")
    finally:
        os.remove(folder)
        os.rename(aside, folder)
    window.queryComponent().grabFocus()
    poll(lambda: states(window).contains(pyatspi.STATE_ACTIVE), attempts=200)
    press_with_modifier(pyatspi.MODIFIER_ALT, "F4")
    check(poll(lambda: parivo.poll() is not None, attempts=200), "the next close goes through")
    check(os.path.exists(os.path.join(folder, "pvsetup.ini")), "and it saved the roster")


def main():
    if len(sys.argv) > 2:
        keep_games(sys.argv[2])
    parivo = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL)
    try:
        app = poll(lambda: application("Parivo"))
        if app is None:
            print("SKIPPED: the window never showed on the accessibility bus")
            return SKIP
        window = poll(lambda: app.childCount and app[0])
        check(window.getRoleName() == "frame" and window.name == "Parivo",
              f"the window is a frame named Parivo: {window.getRoleName()} {window.name!r}")
        check(poll(lambda: states(window).contains(pyatspi.STATE_ACTIVE)),
              "the window is active")
        inner = [n for n in walk(window) if n is not window and n.getRoleName() in (
            "frame", "window", "dialog")]
        check(not inner, "nothing inside the window claims a window role: "
              + ", ".join(f"{n.getRoleName()} {n.name!r}" for n in inner))

        status_bar = next((n for n in walk(window) if n.getRoleName() == "status bar"), None)
        check(status_bar is not None, "the status bar has the status bar role")

        radio = find(window, "radio button", "Team Shooter")
        check(radio is not None and states(radio).contains(pyatspi.STATE_CHECKED),
              "the radio button Team Shooter is checked")
        group = radio.parent if radio else None
        check(group is not None and group.getRoleName() == "panel" and group.name == "Category",
              "the category buttons' group is a panel named Category")

        bar_name = "Kim, Team Shooter"
        bar = find(window, "slider", bar_name)
        check(bar is not None, "the rating bar is a slider named by the player and category")
        # No number for a reader to say before the grade.
        try:
            bar.queryValue()
            numbered = True
        except NotImplementedError:
            numbered = False
        check(not numbered, "the bar offers no number behind the grade")
        check(bar.description == "1", f"its description is the grade: {bar.description!r}")
        check(states(bar).contains(pyatspi.STATE_FOCUSABLE), "the bar is focusable")

        events = Events("object:property-change:accessible-description",
                        "object:property-change:accessible-value", "object:state-changed:showing")
        bar.queryComponent().grabFocus()
        check(poll(lambda: states(bar).contains(pyatspi.STATE_FOCUSED)), "the bar takes the focus")
        events.clear()
        for key, grade in (("Left", "1 minus"), ("Down", "2 plus"), ("Up", "1 minus"),
                           ("End", "1 plus")):
            press(key)
            heard = poll(lambda: grade in events.where(
                "object:property-change:accessible-description", bar_name))
            check(heard, f"{key} sends the new description, {grade!r}: {events.seen}")
            # Orca 43 drops Qt 6.4's description changes; a notification
            # that shows itself named by the grade is what it speaks.
            check(poll(lambda: ("notification", 1) in events.where(
                "object:state-changed:showing", grade)), f"{key} shows a notification {grade!r}")
            events.clear()
        check(bar.description == "1 plus", "the bar ends at 1 plus")
        panel0 = next((n for n in walk(status_bar) if n.name.startswith("Geänderte")), None)
        check(panel0 is not None and panel0.name == "Geänderte Bewertung: 1+",
              f"the status bar shows the grade: {panel0.name if panel0 else None!r}")

        pane = find(window, "text", "EQUAL teams")
        check(pane is not None and pane.parent.getRoleName() != "frame",
              "the EQUAL pane sits in a pane, not a frame")

        if pane is not None:
            check_pane_start(pane)
        window.queryComponent().grabFocus()
        check_pick_dialog(app, window)
        check_refused_close(app, window, parivo)
    finally:
        parivo.terminate()
        try:
            parivo.wait(timeout=10)
        except subprocess.TimeoutExpired:
            parivo.kill()
            parivo.wait()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
