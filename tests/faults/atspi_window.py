#!/usr/bin/env python3
"""The real program as a screen reader sees it, through the accessibility bus (AT-SPI).

Usage: atspi_window.py PROGRAM SETTINGS HOST

Copies the program into a folder of its own with the settings file, pointed at HOST (a server
with the demo catalogue), starts it and checks, from outside, what AT-SPI reports: every control
named and described in Chinese, the rows named after their category, the date-and-time strip as
one text showing the second that has begun by the system clock, a dropped-down list showing,
with its entries where they are drawn, and Ctrl+P opening the print dialog from the plugin that is
copied beside the program. Run it inside
a D-Bus session of its own (dbus-run-session); it starts a virtual display of its own (Xvfb on a
number that Xvfb itself finds free). Exit code 0 when every check holds; each failed check is
printed.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

CATEGORIES = ["处理器", "散热器", "主板", "内存", "硬盘", "电源", "机箱", "显卡", "显示器"]
START_LIMIT = 60  # seconds: a start under the sanitizers with room to spare

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def role(node):
    return node.getRoleName()


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wait_for(condition, limit):
    end = time.time() + limit
    while time.time() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.25)
    return None


def quotation_window(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in children(app):
            if window.name == "配置清单" and showing(window):
                # The creation handler has run when the clock strip reads a date.
                if any(n.name == "日期时间" and text_of(n) for n in walk(window)):
                    return window
    return None


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    failures.append(f"{role(node)} {node.name}: no action {name}")
    return False


def check_names(window):
    nodes = list(walk(window))
    named = {}
    for node in nodes:
        named.setdefault((role(node), node.name), node)
        if role(node) in ("list item", "table cell"):
            continue
        check(node.name, f"a {role(node)} without a name")
        check(node.description, f"{role(node)} {node.name}: no description")

    print(f"{len(nodes)} objects under the window")
    for category in CATEGORIES:
        check(("push button", category) in named, f"no button named {category}")
        check(("combo box", category) in named, f"no combo box named {category}")
        check(any(r in ("text", "entry") and n == category for r, n in named),
              f"no edit box named {category}")
        check(("label", category + "价格") in named, f"no price label named {category}价格")

    total = named.get(("label", "总价"))
    if check(total is not None, "no label named 总价"):
        check(re.fullmatch(r"\d+", text_of(total) or ""), f"总价 reads {text_of(total)!r}")
    check(("scroll bar", "浏览配置") in named, "no scroll bar named 浏览配置")
    check(("push button", "下单") in named, "no button named 下单")
    strip = named.get(("label", "日期时间"))
    if check(strip is not None, "no label named 日期时间"):
        check(strip.childCount == 0, "the date-and-time strip has children")
        print("日期时间 reads", text_of(strip))
        check(re.fullmatch(r"\d{4}年\d\d月\d\d日\d\d点\d\d分\d\d秒", text_of(strip) or ""),
              f"日期时间 reads {text_of(strip)!r}")
    for part in ("年", "月", "秒", "点"):
        check(not any(n == part for _, n in named), f"a control of its own named {part}")
    return named


def check_clock(named):
    """Six readings of the strip, at a third and at two thirds of a second, each against the
    system clock read just before and just after it."""
    strip = named.get(("label", "日期时间"))
    if strip is None:
        return
    for reading in range(6):
        now = time.time()
        target = math.floor(now) + (1 if reading % 2 == 0 else 2) / 3
        if target <= now:
            target += 1
        time.sleep(target - now)
        before = time.time()
        shown = text_of(strip)
        after = time.time()
        expected = {time.strftime("%Y年%m月%d日%H点%M分%S秒", time.localtime(t))
                    for t in (before, after)}
        print("日期时间 reads", shown, f"at {before % 60:06.3f} s into the minute")
        check(shown in expected, f"日期时间 reads {shown!r}, the clock says {sorted(expected)}")


def check_list(named):
    button = named.get(("push button", "散热器"))
    combo = named.get(("combo box", "散热器"))
    if not check(button is not None and combo is not None, "no row 散热器"):
        return
    popup = combo.getChildAtIndex(0)
    if not check(popup is not None, "the combo box 散热器 has no list"):
        return
    check(not showing(popup), "the list 散热器 shows before it is opened")
    do_action(button, "Press")
    if not check(wait_for(lambda: showing(popup), 10), "the list 散热器 does not show"):
        return
    # The combo box is hidden once the click is over; the edit box it lies on (one pixel to the
    # left, in the first rows one pixel lower) shows where the row is.
    edit = next(node for (r, n), node in named.items() if r in ("text", "entry") and n == "散热器")
    ex, ey, ew, eh = extents(edit)
    px, py, pw, ph = extents(popup)
    check(abs(py - (ey + eh)) <= 1 and abs(px - ex) <= 1,
          f"the list ({px},{py}) is not right under the row ({ex},{ey}) {ew}x{eh}")
    views = [v for v in children(popup) if role(v) == "list"]
    if not check(views and showing(views[0]), "the list 散热器 has no showing list of entries"):
        return
    entries = [e for e in children(views[0]) if role(e) in ("list item", "table cell")]
    check(len(entries) >= 3, f"the list 散热器 has {len(entries)} entries")
    previous = None
    for index, entry in enumerate(entries[:5]):
        x, y, w, h = extents(entry)
        where = f"entry {index} {entry.name!r} at ({x},{y}) {w}x{h}"
        print(where, f"in the list at ({px},{py}) {pw}x{ph}, under the row at ({ex},{ey})")
        check(10 <= h <= 30, where + ": not one line tall")
        check(px <= x and x + w <= px + pw and py <= y and y + h <= py + ph,
              where + f": outside the list ({px},{py}) {pw}x{ph}")
        if previous is not None:
            check(y == previous[1] + previous[3], where + ": not right below the one before")
        previous = (x, y, w, h)
    do_action(combo, "Press")
    check(wait_for(lambda: not showing(popup), 10), "the list 散热器 still shows after closing")


def showing_dialog(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in children(app):
            if role(window) == "dialog" and showing(window):
                return window
    return None


def check_print(pid, display):
    """Ctrl+P in the window opens the print dialog, from the plugin beside the program."""
    environment = dict(os.environ, DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                            "--name", "^配置清单$"], env=environment, capture_output=True,
                           text=True).stdout.split()
    if not check(found, "no X window 配置清单"):
        return
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0], "key", "ctrl+p"],
                   env=environment, check=False)
    dialog = wait_for(lambda: showing_dialog(pid), 30)
    if check(dialog is not None, "Ctrl+P opens no print dialog"):
        print("Ctrl+P opens the dialog", repr(dialog.name))
        subprocess.run(["xdotool", "key", "Escape"], env=environment, check=False)
        check(wait_for(lambda: showing_dialog(pid) is None, 30),
              "the print dialog stays after Escape")


def start_display():
    """Xvfb on a display number it chose itself; returns the process and the display's name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def main():
    program, settings, host = sys.argv[1:4]
    xvfb, display = start_display()
    folder = tempfile.mkdtemp(prefix="peizhi-atspi-")
    try:
        shutil.copy(program, folder)
        shutil.copy(os.path.join(os.path.dirname(program), "peizhi-print.so"), folder)
        # The settings are an option file in which a later line wins: the test's own server is
        # appended to a copy of the file the build wrote.
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        text += f"\n[peizhi]\nhost={host}\n"
        if os.environ.get("PEIZHI_DB_PASSWORD"):
            text += "password=" + os.environ["PEIZHI_DB_PASSWORD"] + "\n"
        with open(os.path.join(folder, "peizhi.cnf"), "w", encoding="utf-8") as f:
            f.write(text)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        child = subprocess.Popen([os.path.join(folder, "peizhi")], cwd=folder, env=environment)
        try:
            window = wait_for(lambda: quotation_window(child.pid), START_LIMIT)
            if check(window is not None, "no window 配置清单 on the accessibility bus"):
                named = check_names(window)
                check_clock(named)
                check_list(named)
                check_print(child.pid, display)
        finally:
            child.terminate()
            child.wait(30)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        xvfb.terminate()
        xvfb.wait(30)
    for failure in failures:
        print("FAILED:", failure)
    print("all checks hold" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
