"""What assistive tools see of the running program, over AT-SPI.

Usage: atspi.py COMMAND [ARG...]
  names WINDOW...      every control in the named windows has a name and a description
  swatches             the two colour swatches say the default colours
  focused              prints the name of the control with the keyboard focus
  panels-test [WRONG]  takes the running colour test with the keyboard only, to its score, with
                       WRONG wrong keys (1 unless given) in the last task
  box-text             prints the text of the box the program shows, once it shows one
The commands wait for what they need (a window, a change on the screen), never a fixed time.
"""
import subprocess
import sys
import time

import pyatspi

APP = "Mirovale"
CONTROLS = {"push button", "check box", "radio button", "combo box", "page tab"}


def wait_for(what, check, limit=60):
    end = time.monotonic() + limit
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > end:
            sys.exit(f"FAIL: waited {limit} s for {what}")
        time.sleep(0.05)


def app():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is not None and child.name == APP:
                return child
        return None
    return wait_for("the program on the accessibility bus", find)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def window(title):
    def find():
        for index in range(app().childCount):
            child = app().getChildAtIndex(index)
            if child is not None and child.name == title and child.childCount > 0:
                return child
        return None
    return wait_for(f"the window {title!r}", find)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return [n for n in names if n and n.strip()]


def own(node):
    """A control the program made, not one of Qt's inner ones (the tab bar's scroll arrows)."""
    return node.getState().contains(pyatspi.STATE_VISIBLE) or node.getRoleName() != "push button"


def check_names(titles):
    faults = []
    for title in titles:
        top = window(title)
        print(f"== {title}")
        for node in walk(top):
            role = node.getRoleName()
            print(f"  {role}: {node.name!r} / {node.description!r}")
            if role not in CONTROLS or not own(node):
                continue
            # On this platform a list's name is its item; its label names it.
            name = labelled_by(node) if role == "combo box" else node.name.strip()
            if not name:
                faults.append(f"{title}: a {role} without a name")
            if role != "page tab" and not node.description.strip():
                faults.append(f"{title}: {role} {node.name!r} without a description")
    if faults:
        sys.exit("FAIL:\n" + "\n".join(faults))


def named(top, role, name):
    for node in walk(top):
        if node.getRoleName() == role and node.name == name:
            return node
    sys.exit(f"FAIL: no {role} {name!r}")


def screen():
    shot = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    size = subprocess.run(["xdpyinfo"], check=True, capture_output=True, text=True).stdout
    width = int(size.split("dimensions:")[1].split("x")[0])
    return shot, width


def pixel(shot, x, y):
    data, width = shot
    at = (y * width + x) * 3
    return tuple(data[at:at + 3])


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def panels_test(wrong=1):
    main = window(APP)
    panels = {n: named(main, "push button", f"面板 {n}") for n in range(1, 5)}
    boxes = {}
    for number, panel in panels.items():
        box = panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        boxes[number] = (box.x, box.y, box.width, box.height)
    centre = {n: (x + w // 2, y + h // 2) for n, (x, y, w, h) in boxes.items()}

    def odd():
        """The panel whose centre differs from the other three, with its colour; None while
        all four look alike (between tasks, or after the test)."""
        shot = screen()
        colours = {n: pixel(shot, *centre[n]) for n in centre}
        for n, colour in colours.items():
            others = [c for m, c in colours.items() if m != n]
            if all(c == others[0] for c in others) and colour != others[0] \
                    and others[0] == (0, 0, 0):
                return n, colour
        return None

    def focused_panel():
        for n, panel in panels.items():
            if panel.getState().contains(pyatspi.STATE_FOCUSED):
                return n
        return None

    # Started from the keyboard: the focus goes to the first panel, and its frame shows around
    # it, outside the panel, where the other panels have none.
    task = wait_for("task 1", odd)
    wait_for("the focus on panel 1", lambda: focused_panel() == 1)
    shot = screen()
    frame = {n: pixel(shot, x - 3, y + h // 2) for n, (x, y, w, h) in boxes.items()}
    if frame[1] == frame[2] or frame[2] != frame[3] or frame[3] != frame[4]:
        sys.exit(f"FAIL: no focus frame beside panel 1 alone: {frame}")
    print("focus frame beside panel 1:", frame[1], "elsewhere:", frame[2])

    column = {1: 0, 2: 0, 3: 1, 4: 1}
    row = {1: 0, 4: 0, 2: 1, 3: 1}
    for number in range(1, 21):
        panel, colour = task
        print(f"task {number}: panel {panel}, grey {colour[0]}")
        if number == 20:
            # Wrong keys last: a wrong answer eases the next task to the same grey, which could
            # come up on the same panel, and the screen would not tell the tasks apart.
            for _ in range(wrong):
                before = screen()[0]
                key(str(panel % 4 + 1))
                wait_for("the wrong answer to show", lambda: screen()[0] != before)
        if number % 2:
            key(str(panel))
        else:
            # Arrows to the odd panel, then Space or Enter on it.
            here = wait_for("a focused panel", focused_panel)
            if column[here] != column[panel]:
                key("Left" if column[panel] == 0 else "Right")
            if row[here] != row[panel]:
                key("Up" if row[panel] == 0 else "Down")
            wait_for(f"the focus on panel {panel}", lambda: focused_panel() == panel)
            key("space" if number % 4 == 0 else "Return")
        if number < 20:
            # Each task's grey differs from the one before.
            task = wait_for(f"task {number + 1}",
                            lambda: (lambda t: t if t and t != task else None)(odd()))
    result = wait_for("the score", lambda: label(main, "结果:") if "%" in label(main, "结果:")
                      else None)
    print("result:", result)
    score = (20 - wrong) * 5
    if result != f"结果:  {score}%":
        sys.exit(f"FAIL: the score reads {result!r}, not {score}%")


def box_text():
    """The labels of the program's box (an alert or a dialog), the box's own buttons left out."""
    def find():
        for index in range(app().childCount):
            child = app().getChildAtIndex(index)
            if child is not None and child.getRoleName() in ("alert", "dialog"):
                texts = [n.name for n in walk(child) if n.getRoleName() == "label" and n.name]
                if texts:
                    return texts
        return None
    return "\n".join(wait_for("a box", find))


def check_swatches():
    said = {}
    for node in walk(window(APP)):
        said[node.description] = node.name
    for description, name in (("第一颜色的色样", "白色 (255, 255, 255)"),
                               ("第二颜色的色样", "黑色 (0, 0, 0)")):
        if said.get(description) != name:
            sys.exit(f"FAIL: the swatch {description!r} says {said.get(description)!r}")
    # Four panels, named by their number.
    panels = sorted(n.name for n in walk(window(APP)) if n.name.startswith("面板 "))
    if panels != ["面板 1", "面板 2", "面板 3", "面板 4"]:
        sys.exit(f"FAIL: the panels are {panels}")


def focused_name():
    """The control with the keyboard focus. The current page tab says it is focused whatever
    has the focus, so it counts only when no other control does."""
    focused = [n for n in walk(app()) if n.getState().contains(pyatspi.STATE_FOCUSED)
               and n.getRoleName() in CONTROLS]
    others = [n for n in focused if n.getRoleName() != "page tab"]
    return (others or focused or [None])[0].name if focused else ""


def label(top, prefix):
    for node in walk(top):
        if node.getRoleName() == "label" and node.name.startswith(prefix):
            return node.name
    return ""


def main():
    command = sys.argv[1]
    if command == "names":
        check_names(sys.argv[2:])
    elif command == "swatches":
        check_swatches()
    elif command == "focused":
        print(focused_name())
    elif command == "panels-test":
        panels_test(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    elif command == "box-text":
        print(box_text())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
