#!/usr/bin/env python3
# What the real app keeps in memory after use: the app under an Xvfb of its
# own, with SDL's silent audio driver, toured over every screen (the
# alphabet's tabs, the flash cards with details and scripts, a quiz of each
# kind to its result with its statistics and letters, the other apps) by
# clicks on objects found by name in its stage report, and by keys. After each
# tour, once the app has rested a few seconds, prints its resident memory, the
# anonymous part of it and the peak from /proc.
#
#   tools/measure/memory_after_tours.py build/quillora [TOURS]
import os, re, subprocess, sys, tempfile, time

app_path = os.path.abspath(sys.argv[1])
tours = int(sys.argv[2]) if len(sys.argv) > 2 else 3
disp = ":%d" % (700 + os.getpid() % 200)
home = tempfile.mkdtemp(prefix="tours-")
os.makedirs(home + "/run", mode=0o700)
report = home + "/stage.txt"
xvfb = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
env = dict(os.environ, DISPLAY=disp, HOME=home, XDG_RUNTIME_DIR=home + "/run", SDL_AUDIODRIVER="dummy",
           QUILLORA_STAGE_REPORT=report)
for _ in range(200):
    if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
        break
    time.sleep(0.05)
app = subprocess.Popen([app_path], env=env, stdout=open(home + "/app.log", "w"), stderr=subprocess.STDOUT)


def xdo(*args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def stage():
    try:
        lines = open(report).read().split("\n")
    except OSError:
        return None
    if len(lines) < 4 or not lines[1].startswith("scene "):
        return None
    shown = {}
    for line in lines[4:]:
        parts = line.split("\t")
        if len(parts) >= 2:
            shown[parts[0]] = [float(v) for v in parts[1].split()]
    view = lines[2].split()
    return {"scene": lines[1][6:], "settled": lines[3] == "settled yes", "scale": float(view[1]),
            "x": float(view[2]), "y": float(view[3]), "shown": shown}


def settle(least=0.25, most=8.0):
    time.sleep(least)
    end = time.time() + most
    while time.time() < end:
        s = stage()
        if s and s["settled"]:
            return s
        time.sleep(0.05)
    return stage()


window = None
for _ in range(100):
    ids = xdo("search", "--onlyvisible", "--pid", str(app.pid)).split()
    if ids:
        window = ids[0]
        break
    time.sleep(0.1)
settle(3.0)


def press(s, box):
    x = s["x"] + (box[0] + box[2] / 2) * s["scale"]
    y = s["y"] + (box[1] + box[3] / 2) * s["scale"]
    xdo("mousemove", "--window", window, str(int(x)), str(int(y)), "click", "1")


# The report gives whole paths from the stage; a name gives some of a path's
# parts, in order, and its last one, as the test driver takes them. A group has
# no size of its own: the first of its children that has one is hit.
def names(path, name):
    parts, wanted = path.split("/"), name.split("/")
    if parts[-1] != wanted[-1]:
        return False
    it = iter(parts)
    return all(part in it for part in wanted)


def find(s, name):
    for path, box in (s["shown"].items() if s else []):
        if names(path, name):
            if box[2] > 0 and box[3] > 0:
                return box
            for inner, inside in s["shown"].items():
                if inner.startswith(path + "/") and inside[2] > 0 and inside[3] > 0:
                    return inside
    return None


def tap(name, scene=None):
    # The review prompts come after some quizzes; a learner answers them later.
    clear_prompts()
    s = settle(0)
    box = find(s, name)
    if box is None:
        sys.exit("no %s on %s; shown: %s" % (name, s and s["scene"], s and " ".join(s["shown"])))
    press(s, box)
    s = settle()
    if scene and s["scene"] != scene:
        sys.exit("%s led to %s, not %s" % (name, s["scene"], scene))
    if scene and find(s, scene + "/overlay/close"):
        press(s, find(s, scene + "/overlay/close"))
        settle()


def key(name):
    # Through XTest, to the window under the pointer: SDL ignores sent key events.
    xdo("key", name)
    settle(0.1)


def clear_prompts():
    s = settle(0)
    if find(s, "alert/title") or find(s, s["scene"] + "/rateUsLayer/popup"):
        key("Escape")


def tour():
    tap("hebrewHomeScene/menu/theAlephbet", "theAlephbetScene")
    for k in "231":
        key(k)
    tap("theAlephbetScene/topBar/back", "hebrewHomeScene")
    tap("hebrewHomeScene/menu/practice", "practiceSetting")
    tap("practiceSetting/start", "practiceWord")
    for card in range(1, 23):
        key("d")
        for k in "23451":
            key(k)
        key("d")
        if card < 22:
            key("Right")
    tap("practiceWord/menu", "hebrewHomeScene")
    for kind in ["CHARACTER QUIZ", "NAME QUIZ", "PRONUNCIATION QUIZ"]:
        tap("hebrewHomeScene/menu/quiz", "quizSetting")
        tap("quizSetting/typeDropdown")
        tap("quizSetting/typeList/" + kind)
        tap("quizSetting/start", "quizWord")
        for _ in range(50):
            if settle(0)["scene"] != "quizWord":
                break
            tap("quizWord/bar1")
            time.sleep(1.0)
        if settle()["scene"] != "quizResult":
            sys.exit(kind + " did not end on its result")
        tap("quizResult/viewStatistics", "quizStats")
        tap("quizStats/letters", "quizLetters")
        tap("quizLetters/topBar/back", "quizStats")
        tap("quizStats/threeButtons/menu", "hebrewHomeScene")
    tap("hebrewHomeScene/menu/otherApps", "otherapps")
    tap("otherapps/topBar/back", "hebrewHomeScene")


def memory():
    fields = {}
    for line in open("/proc/%d/status" % app.pid):
        name, _, value = line.partition(":")
        if name in ("VmRSS", "RssAnon", "VmHWM"):
            fields[name] = int(value.split()[0]) / 1024.0
    return fields


try:
    xdo("mousemove", "--window", window, "5", "5")
    key("Escape")  # the privacy notice
    m = memory()
    print("start   resident %5.1f  anonymous %5.1f  peak %5.1f MiB" % (m["VmRSS"], m["RssAnon"], m["VmHWM"]), flush=True)
    for n in range(1, tours + 1):
        tour()
        time.sleep(4)  # past the audio device's rest and the app's own
        m = memory()
        print("tour %d  resident %5.1f  anonymous %5.1f  peak %5.1f MiB" % (n, m["VmRSS"], m["RssAnon"], m["VmHWM"]), flush=True)
finally:
    app.terminate()
    app.wait()
    xvfb.terminate()
    xvfb.wait()
    subprocess.run(["rm", "-rf", home])
