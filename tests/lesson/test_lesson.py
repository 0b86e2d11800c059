#!/usr/bin/python3
"""The lesson page in a real browser: headless Chromium driven through Selenium, against the tool.

Environment: MORVENTA_SNAPSHOT, the tool; AXE_CORE, axe.min.js of the npm package axe-core.
"""
import hashlib
import json
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
import zipfile

import numpy
import PIL.Image

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

TOOL = os.environ["MORVENTA_SNAPSHOT"]
AXE = os.environ["AXE_CORE"]
SCRATCH = tempfile.mkdtemp(prefix="lesson-test-")

# Words of the program's German texts that no English sentence of the lesson holds.
GERMAN_WORDS = {"Beispiel", "Aufgabe", "Aufgaben", "Würfel", "Kugel", "Dreieck", "Tiefentest", "Hintergrund",
                "Fragmente", "gemischt", "vorher", "nachher", "Prüfen", "Schritt", "und", "der", "die", "das",
                "ist", "nicht", "mit", "Farbe", "Endfarbe", "Rot", "Grün", "Blau", "Vorderseite", "Rückseite",
                "bestanden", "aus", "Fläche", "vorn", "hinten", "oben", "unten", "links", "rechts", "Titel"}

# Words of the tool's and the program's English that no German sentence of the lesson holds: the
# methods' and the options' words, and the window's English names of its fields.
ENGLISH_WORDS = {"drawn", "sorted", "peel", "dual", "weighted", "lists", "exact", "Value1", "Value2", "Value3", "the",
                 "and", "of", "with", "example", "values", "motion", "angle", "blend", "depth", "write", "off", "size",
                 "text", "scale", "lang", "oit", "srgb", "map", "error", "step", "picture", "front", "back"}


# Puts an exercise's right answer, from the page's data, into its form and submits it; test_exercises.py
# does the same through the keyboard.
ANSWER_RIGHT = """
const form = arguments[0];
const answer = MorventaExercises.data.get(form.dataset.id).answer;
switch (form.dataset.kind) {
case "colour": case "depth-write": ["r", "g", "b"].forEach((name, k) => { form.elements[name].value = String(answer[k]); }); break;
case "depth": form.querySelectorAll("input[name=pass]").forEach((box) => { box.checked = answer.includes(Number(box.value)); }); break;
case "order": form.querySelector(`input[name=order][value="${answer}"]`).checked = true; break;
case "oit": form.querySelector(`input[name=crossing][value="${answer}"]`).checked = true; break;
case "recipe": { const list = form.querySelector("ol.recipe");
  for (const item of answer) list.append(list.querySelector(`li[data-item="${item}"]`)); break; }
}
form.requestSubmit();
"""


# Counts, for each claim, the pixels on a grid of the view where it holds. fails-behind: a fragment of
# step fails the depth test, and the nearest fragment that passed before it is one of other, no
# farther. blends-over: a fragment of step passes and is blended, and the last fragment that passed
# before it is one of other.
CLAIMS_FOUND = """
const [view, claims, stride] = arguments, done = arguments[arguments.length - 1];
const [width, height] = MorventaLesson.views.find((v) => v.id === view).size;
const like = (fragment, pattern) => Object.keys(pattern).every((key) => fragment[key] === pattern[key]);
const holds = (claim, fragments, k) => {
  const fragment = fragments[k];
  const before = fragments.slice(0, k).filter((f) => f.depth_test !== "failed");
  if (!like(fragment, claim.step) || before.length === 0) return false;
  if (claim.kind === "fails-behind") {
    const nearest = before.reduce((a, b) => (b.depth < a.depth ? b : a));
    return fragment.depth_test === "failed" && like(nearest, claim.other) && nearest.depth <= fragment.depth;
  }
  return fragment.depth_test !== "failed" && fragment.blended && like(before[before.length - 1], claim.other);
};
(async () => {
  const found = claims.map(() => 0);
  for (let y = 0; y < height; y += stride) {
    const row = [];
    for (let x = 0; x < width; x += stride) row.push(MorventaLesson.history(view, x, y));
    for (const history of await Promise.all(row))
      claims.forEach((claim, c) => {
        if (history.fragments.some((_, k) => holds(claim, history.fragments, k))) found[c] += 1;
      });
  }
  return found;
})().then(done, (e) => done(String(e)));
"""


def png_pixels(path):
    """A PNG's RGB pixels as an array of height x width x 3, as Pillow decodes them."""
    with PIL.Image.open(path) as picture:
        return numpy.asarray(picture.convert("RGB"), dtype=numpy.int32)


def widest_difference(one, other):
    """The longest run of pixels in one row where two pictures differ plainly, by 16/255 in a channel."""
    differ = (numpy.abs(one - other) >= 16).any(axis=2)
    widest = 0
    for row in differ:
        run = 0
        for value in row:
            run = run + 1 if value else 0
            widest = max(widest, run)
    return widest


def run_tool(*arguments, **options):
    return subprocess.run([TOOL, *arguments], capture_output=True, text=True, timeout=300, **options)


def make_lesson(folder, *options):
    done = run_tool(*options, "--lesson", folder)
    if done.returncode != 0:
        raise AssertionError("morventa-snapshot --lesson failed: " + done.stderr)
    return folder


def browser():
    settings = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1280,1000"):
        settings.add_argument(argument)
    settings.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(options=settings, service=Service(executable_path="/usr/bin/chromedriver"))


def files_of(folder):
    found = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as file:
                found[os.path.relpath(path, folder)] = file.read()
    return found


class LessonPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.german = make_lesson(os.path.join(SCRATCH, "de"))
        cls.english = make_lesson(os.path.join(SCRATCH, "en"), "--lang", "en")
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, folder):
        self.driver.get("file://" + os.path.join(folder, "index.html"))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return window.MorventaLesson && MorventaLesson.views.length") == 5)
        # Logs so far belong to earlier pages.
        return self.driver

    def history(self, view, x, y):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "MorventaLesson.history(arguments[0], arguments[1], arguments[2]).then(done, e => done(String(e)));",
            view, x, y)

    def views(self):
        return self.driver.execute_script("return MorventaLesson.views")

    def test_loads_from_the_file_system_without_errors_or_requests(self):
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        self.open(self.german)
        # Let every view's history load and one be shown, so that the scripts run through.
        for view in self.views():
            self.assertIsInstance(self.history(view["id"], 1, 1), dict)
        self.driver.find_element(By.CSS_SELECTOR, ".explorer .frame").send_keys(Keys.ARROW_RIGHT)
        WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".pixel-history table"))
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(errors, [], "console messages")
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertTrue(requests, "the performance log records the page's own loads")
        outside = [url for url in requests if not url.startswith(("file://", "data:", "blob:"))]
        self.assertEqual(outside, [], "requests leaving the folder")
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotRegex(policy, r"https?:|\*", "the policy allows no remote source")
        for view in self.views():
            self.assertEqual(view["size"], [800, 600])
        # Every picture is shown at the size it has, the animations too.
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return Array.from(document.images).every(i => i.complete)"))
        sizes = self.driver.execute_script(
            "return Array.from(document.images, i => [i.getAttribute('src'), Number(i.getAttribute('width')),"
            " Number(i.getAttribute('height')), i.naturalWidth, i.naturalHeight])")
        for source, width, height, natural_width, natural_height in sizes:
            self.assertGreater(natural_width, 0, source)
            self.assertEqual((width, height), (natural_width, natural_height), source)
        self.assertIn("9.3/turn-01.png", [size[0] for size in sizes])

    def test_every_views_history_equals_the_tools(self):
        self.open(self.german)
        chooser = random.Random(24)
        compared = layered = lines = 0
        for view in self.views():
            width, height = view["size"]
            pixels = [(chooser.randrange(width), chooser.randrange(height)) for _ in range(3)]
            # And three where fragments meet and one of them blends, found on a grid of the page's own.
            exercises = self.driver.execute_async_script(
                "const [id, width, height, done] = arguments; const found = [];"
                "(async () => { for (let y = 10; y < height && found.length < 3; y += 23)"
                " for (let x = 10; x < width && found.length < 3; x += 37) {"
                "  const h = await MorventaLesson.history(id, x, y);"
                "  if (h.fragments.length >= 2 && h.fragments.some(f => f.blended && f.depth_test !== 'failed'))"
                "   found.push([x, y]); }"
                " return found; })().then(done, e => done(String(e)));", view["id"], width, height)
            self.assertEqual(len(exercises), 3, f"view {view['id']}: {exercises}")
            for x, y in pixels + exercises:
                page = self.history(view["id"], x, y)
                tool = run_tool(*view["args"], "--pixel", f"{x},{y}", "--json")
                self.assertEqual(tool.returncode, 0, tool.stderr)
                expected = json.loads(tool.stdout)
                self.assertEqual(page, expected, f"view {view['id']} pixel {x},{y}\n page {page}\n tool {expected}")
                compared += 1
                layered += len(expected["fragments"]) >= 2
            # Where fragments meet, the page's blend lines are the tool's, by the same model.
            for x, y in exercises:
                page = self.history(view["id"], x, y)
                tool = run_tool(*view["args"], "--pixel", f"{x},{y}")
                self.assertEqual(tool.returncode, 0, tool.stderr)
                for fragment in page["fragments"]:
                    if fragment["blended"] and fragment["depth_test"] != "failed":
                        line = self.driver.execute_script("return MorventaLesson.blendText(arguments[0])", fragment)
                        self.assertRegex(line, r"^\d,\d{3} · \(")
                        self.assertIn("gemischt: " + line + "\n", tool.stdout, f"view {view['id']} pixel {x},{y}")
                        lines += 1
        print(f"{compared} histories compared, {layered} with two or more fragments, {lines} blend lines")
        self.assertGreaterEqual(layered, 12)
        self.assertGreaterEqual(lines, 12)
        self.assertIn("RangeError", str(self.history("9.1", 800, 0)))

    def test_every_chapters_claims_hold_in_its_pictures_histories(self):
        """What a chapter's text says of its picture (lesson/chapters.json), found at some pixel of it."""
        self.open(self.german)
        chapters = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('section.chapter[data-claims]'), s =>"
            " [s.id, s.querySelector('.explorer').dataset.view, JSON.parse(s.dataset.claims)])")
        self.assertEqual([chapter[0] for chapter in chapters],
                         ["chapter-alpha", "chapter-depth", "chapter-order", "chapter-recipe", "chapter-unsorted"])
        for anchor, view, claims in chapters:
            found = self.driver.execute_async_script(CLAIMS_FOUND, view, claims, 3)
            for claim, count in zip(claims, found):
                self.assertGreater(count, 0, f"{anchor} ({view}): no pixel where {claim}")

    def test_an_exercise_accepts_the_right_answer_and_refuses_one_3_off(self):
        self.open(self.german)
        forms = self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")
        self.assertEqual(len(forms), 16, "three of colour, two of each other kind, one of each method but drawn and exact")
        score = self.driver.find_element(By.ID, "score")
        WebDriverWait(self.driver, 10).until(lambda d: score.text == "0 / 16")
        self.assertIn("Welche Farbe hat dieses Pixel?", forms[0].text)

        def answer(form, colour):
            for name, value in zip("rgb", colour):
                field = form.find_element(By.NAME, name)
                field.clear()
                field.send_keys(str(value))
            form.find_element(By.NAME, "b").send_keys(Keys.ENTER)
            WebDriverWait(self.driver, 10).until(
                lambda d: form.find_element(By.CSS_SELECTOR, "[data-verdict]").get_attribute("data-verdict"))
            verdict = form.find_element(By.CSS_SELECTOR, "[data-verdict]")
            return verdict.get_attribute("data-verdict"), verdict.text

        colours = [form for form in forms if form.get_attribute("data-kind") in ("colour", "depth-write")]
        self.assertEqual(len(colours), 5)
        for number, form in enumerate(colours):
            final = self.driver.execute_script("return MorventaExercises.data.get(arguments[0]).answer",
                                               form.get_attribute("data-id"))
            channel = number % 3
            off = list(final)
            off[channel] += 3 if final[channel] <= 252 else -3
            verdict, text = answer(form, off)
            self.assertEqual(verdict, "wrong", f"{off} for {final}")
            self.assertNotIn(f"({final[0]}, {final[1]}, {final[2]})", text, "a hint, not the answer")
            self.assertEqual(score.text, f"{number} / 16")
            near = list(final)
            near[channel] += 2 if final[channel] <= 253 else -2
            self.assertEqual(answer(form, near)[0], "right", f"{near} for {final}")
            self.assertEqual(score.text, f"{number + 1} / 16")
            # Answered right again, it counts once.
            self.assertEqual(answer(form, final)[0], "right")
            self.assertEqual(score.text, f"{number + 1} / 16")

    def test_the_explorer_follows_clicks_and_arrow_keys(self):
        self.open(self.german)
        explorer = self.driver.find_element(By.CSS_SELECTOR, '.explorer[data-view="9.3"]')
        picture = explorer.find_element(By.TAG_NAME, "img")
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", picture)
        shown = picture.size
        # A click at a quarter of the picture's width and height, as displayed.
        webdriver.ActionChains(self.driver).move_to_element_with_offset(
            picture, -shown["width"] // 4, -shown["height"] // 4).click().perform()
        caption = lambda: explorer.find_element(By.CSS_SELECTOR, ".pixel-history .summary").text
        WebDriverWait(self.driver, 10).until(lambda d: explorer.find_elements(By.CSS_SELECTOR, ".pixel-history .summary"))
        x, y = map(int, re.match(r"Pixel \((\d+), (\d+)\)", caption()).groups())
        # The picture is the part of the frame that its data-crop names.
        left, top, width, height = map(int, picture.get_attribute("data-crop").split())
        self.assertLessEqual(abs(x - (left + width / 4)), 2, caption())
        self.assertLessEqual(abs(y - (top + height / 4)), 2, caption())
        frame = explorer.find_element(By.CSS_SELECTOR, ".frame")
        frame.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.SHIFT + Keys.ARROW_RIGHT)
        WebDriverWait(self.driver, 10).until(lambda d: caption().startswith(f"Pixel ({x + 11}, {y + 1})"))
        page = self.history("9.3", x + 11, y + 1)
        rows = explorer.find_elements(By.CSS_SELECTOR, ".pixel-history tbody tr")
        self.assertEqual(len(rows), len(page["fragments"]))
        # The table's blend column is the page's blend line of each fragment.
        for row, fragment in zip(rows, page["fragments"]):
            shown = row.find_elements(By.TAG_NAME, "td")[7].text
            self.assertEqual(shown, self.driver.execute_script("return MorventaLesson.blendText(arguments[0])", fragment))

    def visible_scene_pictures(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('img.scene')).filter(i => i.getClientRects().length)"
            ".map(i => ({src: i.getAttribute('src'), shown: i.getBoundingClientRect().width, natural: i.naturalWidth,"
            " label: Number(i.dataset.labelPx || 0)}))")

    def shown_pictures(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('main img')).filter(i => i.getClientRects().length)"
            ".map(i => ({src: i.getAttribute('src'), shown: i.getBoundingClientRect().width, natural: i.naturalWidth,"
            " label: Number(i.dataset.labelPx || 0), srcset: i.hasAttribute('srcset'),"
            " command: i.closest('figure')?.querySelector('details.teachers code')?.textContent,"
            " group: i.closest('.chapter > .compare') ? Array.from(document.querySelectorAll('.chapter > .compare')).indexOf(i.closest('.compare')) : -1}))")

    def test_pictures_keep_their_size_labels_and_differences_at_1400_and_400_pixels(self):
        # Each comparison's neighbours in its grid differ over 40 pixels of the page at least.
        differences = {}
        for width in (1400, 400):
            try:
                self.driver.set_window_size(width, 1000)
                self.open(self.german)
                # The order-independent exercises show their pictures with the solution.
                for button in self.driver.find_elements(By.CSS_SELECTOR, 'form[data-kind="oit"] button.show-solution'):
                    self.driver.execute_script("arguments[0].click()", button)
                for image in self.driver.find_elements(By.CSS_SELECTOR, "main img"):
                    self.driver.execute_script("arguments[0].loading = 'eager'", image)
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.execute_script("return Array.from(document.images).every(i => i.complete)"))
                pictures = self.shown_pictures()
                # Five explorers, a stepper and values for each view, two turning scenes, eleven pictures
                # side by side, the exact answer, the legend and eight methods beside it and their maps,
                # and the order-independent exercises' two each.
                self.assertEqual(len(pictures), 5 + 5 * 2 + 2 + 11 + 2 + 8 * 3 + 5 * 2, [p["src"] for p in pictures])
                for picture in pictures:
                    # Never blurred up: shown at most at its size, unless drawn at twice it.
                    if not picture["srcset"]:
                        self.assertLessEqual(picture["shown"], picture["natural"] + 0.5, (width, picture))
                    if picture["label"]:
                        self.assertGreaterEqual(picture["shown"] / picture["natural"] * picture["label"], 12, (width, picture))
                self.assertEqual(sum(1 for picture in pictures if picture["label"]), 1 + 5 * 2, "the legend and the exercises' marks")
                groups = {}
                for picture in pictures:
                    if picture["group"] >= 0:
                        groups.setdefault(picture["group"], []).append(picture)
                self.assertEqual(sorted(len(group) for group in groups.values()), [2, 2, 3, 4])
                for group in groups.values():
                    # Cut to the bodies: what any of them draws reaches within the tool's --crop margin
                    # of each edge.
                    drawn = None
                    for picture in group:
                        pixels = png_pixels(os.path.join(self.german, picture["src"]))
                        mine = (pixels != pixels[0, 0]).any(axis=2)
                        drawn = mine if drawn is None else drawn | mine
                    rows, columns = numpy.nonzero(drawn.any(axis=1))[0], numpy.nonzero(drawn.any(axis=0))[0]
                    words = group[0]["command"].split()
                    scale = float(words[words.index("--scale") + 1]) if "--scale" in words else 1.0
                    margins = (rows[0], len(drawn) - 1 - rows[-1], columns[0], len(drawn[0]) - 1 - columns[-1])
                    self.assertLessEqual(max(margins), round(16 * scale) + 1, (group[0]["src"], margins))
                    for one, other in zip(group, group[1:]):
                        key = (one["src"], other["src"])
                        if key not in differences:
                            differences[key] = widest_difference(png_pixels(os.path.join(self.german, one["src"])),
                                                                 png_pixels(os.path.join(self.german, other["src"])))
                        shown = differences[key] * min(one["shown"] / one["natural"], other["shown"] / other["natural"])
                        self.assertGreaterEqual(shown, 40, (width, key, differences[key]))
            finally:
                self.driver.set_window_size(1280, 1000)

    def stepper(self, view):
        return self.driver.find_element(By.XPATH, f'//figure[contains(@class, "stepper")][.//img[starts-with(@src, "{view}/step-")]]')

    def shown_in(self, figure):
        shown = [picture for picture in figure.find_elements(By.TAG_NAME, "img") if picture.is_displayed()]
        self.assertEqual(len(shown), 1, "one picture at a time")
        return shown[0]

    def test_the_steps_are_shown_one_at_a_time_with_previous_and_next(self):
        self.open(self.german)
        # The scene's steps only: 9.1 two triangles, 9.2 three, 9.3 and 9.4 the sphere and six cube faces.
        for view, count in (("9.1", 2), ("9.2", 3), ("9.3", 7), ("9.4", 7)):
            figure = self.stepper(view)
            names = [picture.get_attribute("data-name") for picture in figure.find_elements(By.TAG_NAME, "img")]
            self.assertEqual(len(names), count, names)
            for name in names:
                self.assertNotRegex(name, "Titel|Beschriftung|Achsen")
            self.assertEqual("Würfel" in figure.find_element(By.TAG_NAME, "figcaption").text, view in ("9.3", "9.4"))
        figure = self.stepper("9.4")
        self.driver.execute_script("arguments[0].scrollIntoView()", figure)
        name = lambda: figure.find_element(By.CLASS_NAME, "sequence-name").text
        names = [picture.get_attribute("data-name") for picture in figure.find_elements(By.TAG_NAME, "img")]
        self.assertEqual(name(), f"Schritt 1 von 7: {names[0]}")
        previous = figure.find_element(By.CSS_SELECTOR, "button.previous")
        following = figure.find_element(By.CSS_SELECTOR, "button.next")
        self.assertEqual(previous.get_attribute("aria-disabled"), "true")
        following.send_keys(Keys.ENTER)
        following.send_keys(Keys.SPACE)
        self.assertEqual(name(), f"Schritt 3 von 7: {names[2]}")
        self.assertEqual(self.shown_in(figure).get_attribute("src").split("/")[-1], "step-03.png")
        previous.send_keys(Keys.ENTER)
        self.assertEqual(name(), f"Schritt 2 von 7: {names[1]}")
        following.send_keys(Keys.END)
        self.assertEqual(name(), f"Schritt 7 von 7: {names[6]}")
        self.assertEqual(following.get_attribute("aria-disabled"), "true")
        following.send_keys(Keys.ENTER)
        self.assertEqual(name(), f"Schritt 7 von 7: {names[6]}", "stays at the last step")

    def test_the_turning_scene_is_a_slider_that_names_its_angle_and_pauses(self):
        # The page's timer is held here, so that a test moves the scene by calling it, not by waiting.
        held = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.heldTimers = new Map(); let nextTimer = 1;
            window.setInterval = (tick, every) => { window.heldTimers.set(nextTimer, {tick, every}); return nextTimer++; };
            window.clearInterval = (id) => { window.heldTimers.delete(id); };"""})
        try:
            self.open(self.german)
            figure = self.driver.find_element(By.XPATH, '//figure[contains(@class, "turning")][.//img[starts-with(@src, "9.3/")]]')
            self.driver.execute_script("arguments[0].scrollIntoView()", figure)
            name = lambda: figure.find_element(By.CLASS_NAME, "sequence-name").text
            slider = figure.find_element(By.CSS_SELECTOR, "input[type=range]")
            shown = lambda: self.shown_in(figure).get_attribute("src").split("/")[-1]
            # Once round in steps of 10 degrees: 36 pictures, from 0 to 350 degrees.
            self.assertEqual(len(figure.find_elements(By.TAG_NAME, "img")), 36)
            self.assertEqual(name(), "Bild 1 von 36: Winkel 0°")
            slider.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
            self.assertEqual(name(), "Bild 4 von 36: Winkel 30°")
            self.assertEqual(shown(), "turn-04.png")
            self.assertEqual(slider.get_attribute("aria-valuetext"), "Winkel 30°")
            play = figure.find_element(By.CSS_SELECTOR, "button.play")
            self.assertEqual(play.get_attribute("aria-pressed"), "false")
            play.send_keys(Keys.ENTER)
            self.assertEqual(play.get_attribute("aria-pressed"), "true")
            self.assertEqual(play.text, "Anhalten")
            timers = lambda: self.driver.execute_script("return Array.from(window.heldTimers.values(), t => t.every)")
            self.assertEqual(timers(), [100], "ten pictures a second")
            self.driver.execute_script("window.heldTimers.forEach(t => { t.tick(); t.tick(); })")
            self.assertEqual(name(), "Bild 6 von 36: Winkel 50°")
            self.assertEqual(slider.get_attribute("value"), "5")
            play.send_keys(Keys.SPACE)
            self.assertEqual(play.get_attribute("aria-pressed"), "false")
            self.assertEqual(play.text, "Abspielen")
            self.assertEqual(timers(), [], "paused, nothing turns it")
            self.assertEqual(name(), "Bild 6 von 36: Winkel 50°")
            # Moving the slider while it plays pauses it.
            play.send_keys(Keys.ENTER)
            slider.send_keys(Keys.END)
            self.assertEqual(timers(), [])
            self.assertEqual(name(), "Bild 36 von 36: Winkel 350°")
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": held["identifier"]})

    def test_at_400_pixels_nothing_scrolls_sideways_with_everything_open(self):
        try:
            self.driver.set_window_size(400, 900)
            self.open(self.german)
            frames = self.driver.find_elements(By.CSS_SELECTOR, ".explorer .frame")
            self.assertEqual(len(frames), len(self.views()))
            for frame in frames:
                self.driver.execute_script("arguments[0].scrollIntoView()", frame)
                frame.send_keys(Keys.ARROW_RIGHT)
            # Every exercise with its worked solution shown and then a wrong answer's verdict and hint
            # beside it: the longest each form gets.
            forms = self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")
            self.assertGreater(len(forms), 0)
            for form in forms:
                form.find_element(By.CSS_SELECTOR, ".show-solution").send_keys(Keys.ENTER)
                self.driver.execute_script(
                    "const form = arguments[0], right = MorventaExercises.data.get(form.dataset.id).answer;"
                    "switch (form.dataset.kind) {"
                    "case 'colour': case 'depth-write':"
                    "  ['r', 'g', 'b'].forEach((name, c) => { form.elements[name].value = String(right[c] < 128 ? right[c] + 20 : right[c] - 20); }); break;"
                    "case 'depth':"
                    "  for (const box of form.querySelectorAll('input[name=pass]')) box.checked = !right.includes(Number(box.value)); break;"
                    "case 'order':"
                    "  Array.from(form.querySelectorAll('input[name=order]')).find(radio => radio.value !== right).checked = true; break;"
                    "case 'oit':"
                    "  Array.from(form.querySelectorAll('input[name=crossing]')).find(radio => radio.value !== right).checked = true; break;"
                    "case 'recipe': {"
                    "  const list = form.querySelector('ol.recipe');"
                    "  list.append(...right.slice().reverse().map(item => list.querySelector(`li[data-item=\"${item}\"]`))); }"
                    "}", form)
                form.find_element(By.CSS_SELECTOR, "button[type=submit]").send_keys(Keys.ENTER)
            WebDriverWait(self.driver, 20).until(
                lambda d: len(d.find_elements(By.CSS_SELECTOR, ".pixel-history table")) == len(frames))
            for form in forms:
                verdict = form.find_element(By.CSS_SELECTOR, ".verdict")
                self.assertEqual(verdict.get_attribute("data-verdict"), "wrong", form.get_attribute("data-id"))
                self.assertTrue(verdict.get_attribute("data-hint"), form.get_attribute("data-id"))
                self.assertGreaterEqual(len(verdict.find_elements(By.TAG_NAME, "p")), 2, "the verdict and its hint")
                self.assertTrue(form.find_element(By.CSS_SELECTOR, ".solution li").is_displayed(), form.get_attribute("data-id"))
            width = self.driver.execute_script("return document.documentElement.clientWidth")
            self.assertLessEqual(width, 400)
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width)
            # Tables scroll inside their own box, if at all; a history's rows wrap so that each
            # fragment's depth test, blend and result stay in view, with their columns' names.
            boxes = self.driver.execute_script(
                "return Array.from(document.querySelectorAll('table'), t => t.parentElement.closest('.pixel-history, .verdict'))"
                ".map(b => b === null ? null : getComputedStyle(b).overflowX)")
            self.assertNotIn(None, boxes)
            cells = self.driver.execute_script(
                "return Array.from(document.querySelectorAll('.pixel-history tbody td:nth-child(n+7)'), c => {"
                " const box = c.getBoundingClientRect(), history = c.closest('.pixel-history').getBoundingClientRect();"
                " return [c.dataset.label, getComputedStyle(c, '::before').content, box.left >= history.left - 1 && box.right <= history.right + 1 && box.width > 0]; })")
            self.assertGreater(len(cells), 0)
            for label, before, inside in cells:
                self.assertIn(label, ("Tiefentest", "Mischung", "nachher"))
                self.assertIn(label, before)
                self.assertTrue(inside, label)
            # Each label keeps its field on its line.
            apart = self.driver.execute_script(
                "return Array.from(document.querySelectorAll('label'), l => [l, l.querySelector('input')])"
                ".filter(([l, i]) => i !== null && l.getClientRects().length)"
                ".filter(([l, i]) => { const a = l.getBoundingClientRect(), b = i.getBoundingClientRect();"
                " return b.top < a.top - 1 || b.bottom > a.bottom + 1 || b.right > a.right + 1; }).map(([l]) => l.textContent)")
            self.assertEqual(apart, [])
        finally:
            self.driver.execute_script("localStorage.clear()")
            self.driver.set_window_size(1280, 1000)

    def test_every_term_is_explained_once_and_linked_where_used(self):
        self.open(self.german)
        terms = self.driver.execute_script("return Array.from(document.querySelectorAll('.glossary dt'), t => t.id)")
        for term in ("fragment", "depth", "depth-test", "back-face", "discarded", "blending", "sorted", "rounding",
                     "clamp", "depth-write", "alpha", "linear-light", "layer", "depth-peeling", "weighted-blending",
                     "fragment-list"):
            self.assertEqual(terms.count("term-" + term), 1, term)
        links = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('a[href^=\"#term-\"]'), a => a.getAttribute('href').slice(1))")
        self.assertEqual(sorted(set(links)), sorted(terms), "each term linked from the text")
        rounding = self.driver.find_element(By.CSS_SELECTOR, "#term-rounding + dd").text
        for said in ("127,5", "128", "127", "(127, 0, 128)"):
            self.assertIn(said, rounding)
        self.assertIn("255", self.driver.find_element(By.CSS_SELECTOR, "#term-clamp + dd").text)
        # Each chapter shows the calls its frames make, read from GL.
        chapters = self.driver.find_elements(By.CSS_SELECTOR, "section.chapter")
        self.assertEqual([c.get_attribute("id") for c in chapters],
                         ["chapter-alpha", "chapter-depth", "chapter-order", "chapter-recipe", "chapter-factors",
                          "chapter-linear", "chapter-unsorted"])
        for chapter in chapters:
            self.assertTrue(chapter.find_elements(By.CSS_SELECTOR, "pre.calls code"), chapter.get_attribute("id"))
        recipe = [code.get_attribute("textContent") for code in
                  self.driver.find_elements(By.CSS_SELECTOR, "#chapter-recipe .compare pre.calls code")]
        self.assertEqual(["glDepthMask(GL_FALSE);" in calls for calls in recipe], [False, True, True])
        self.assertIn("glBlendFunc(GL_ONE, GL_ONE);",
                      " ".join(c.get_attribute("textContent") for c in
                               self.driver.find_elements(By.CSS_SELECTOR, "#chapter-factors pre.calls code")))
        self.assertIn("glEnable(GL_FRAMEBUFFER_SRGB);",
                      self.driver.find_elements(By.CSS_SELECTOR, "#chapter-linear pre.calls code")[1].get_attribute("textContent"))

    def test_each_method_stands_beside_the_tools_own_error_map_with_its_figures(self):
        self.open(self.german)
        rows = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#chapter-unsorted .methods .method'), m => [m.dataset.method,"
            " Array.from(m.querySelectorAll('figure'), f => [f.querySelector('img').getAttribute('src'),"
            " f.querySelector('img').dataset.crop, f.querySelector('figcaption').textContent]),"
            " m.querySelector('details.teachers code').textContent])")
        words = [row[0] for row in rows]
        self.assertEqual(words, ["drawn", "sorted", "peel:2", "peel:3", "dual-peel:1", "weighted", "lists:2", "lists"])
        with tempfile.TemporaryDirectory() as scratch:
            for word, figures_shown, command in rows:
                (picture, crop, _), (exact, exact_crop, _), (error_map, map_crop, caption) = figures_shown
                self.assertEqual(exact, "methods/exact.png")
                self.assertEqual({exact_crop, map_crop}, {crop})
                made_picture = os.path.join(scratch, "picture.png")
                made_map = os.path.join(scratch, "map.png")
                # The teachers' command, with its files in the scratch folder.
                arguments = command.split()[1:]
                self.assertEqual(arguments[-3:], ["--error-map", "karte.png", "bild.png"])
                self.assertIn(["--oit", word], [arguments[k:k + 2] for k in range(len(arguments))])
                done = run_tool(*arguments[:-3], "--error-map", made_map, "--json", made_picture)
                self.assertEqual(done.returncode, 0, done.stderr)
                x, y, w, h = map(int, crop.split())
                for shown, made in ((picture, made_picture), (error_map, made_map)):
                    page = png_pixels(os.path.join(self.german, shown))
                    tool = png_pixels(made)[y:y + h, x:x + w]
                    self.assertEqual(page.shape, tool.shape, f"{word}: {shown}")
                    self.assertTrue((page == tool).all(), f"{word}: {shown}")
                figures = json.loads(done.stdout)
                said = re.search(r"höchstens (\d+)/255 daneben, im Mittel (\d+,\d\d)/255; (\d+,\d) % der Pixel", caption)
                self.assertIsNotNone(said, caption)
                self.assertEqual(int(said.group(1)), figures["largest"], word)
                self.assertEqual(said.group(2), f"{figures['mean']:.2f}".replace(".", ","), word)
                self.assertEqual(said.group(3), f"{100 * figures['share_over_2']:.1f}".replace(".", ","), word)
        # Enough passes or room are exact up to the rounding of a few layers; too few are not.
        largest = {row[0]: int(re.search(r"höchstens (\d+)/255", row[1][2][2]).group(1)) for row in rows}
        for exact in ("peel:3", "lists"):
            self.assertLessEqual(largest[exact], 2, exact)
        for short in ("drawn", "sorted", "peel:2", "dual-peel:1", "weighted", "lists:2"):
            self.assertGreater(largest[short], 8, short)

    def test_the_english_lesson_holds_no_german_text(self):
        self.open(self.english)
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        # Show a history and a worked answer, so that the script's texts are on the page too.
        self.driver.find_element(By.CSS_SELECTOR, ".explorer .frame").send_keys(Keys.ARROW_LEFT)
        form = self.driver.find_element(By.CSS_SELECTOR, "form.exercise")
        for name in "rgb":
            form.find_element(By.NAME, name).send_keys("0")
        form.find_element(By.CSS_SELECTOR, "button").click()
        WebDriverWait(self.driver, 10).until(lambda d: form.find_elements(By.CSS_SELECTOR, ".verdict p"))
        form.find_element(By.CSS_SELECTOR, ".show-solution").click()
        WebDriverWait(self.driver, 10).until(lambda d: form.find_element(By.CSS_SELECTOR, ".solution").is_displayed())
        WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".pixel-history table"))
        text = self.driver.execute_script(
            "return [document.title, document.body.innerText].concat("
            "Array.from(document.querySelectorAll('[alt],[aria-label],[title]'), e =>"
            " [e.getAttribute('alt'), e.getAttribute('aria-label'), e.getAttribute('title')].join(' '))).join('\\n')")
        words = set(re.findall(r"[^\W\d_]+", text))
        self.assertEqual(words & GERMAN_WORDS, set())
        self.assertEqual(re.findall(r"\w*[äöüßÄÖÜ]\w*", text), [])
        self.assertIn("What colour is this pixel?", text)

    def test_the_german_lesson_holds_no_command_line_and_no_english_word_outside_the_teachers_details(self):
        self.open(self.german)
        self.driver.find_element(By.CSS_SELECTOR, ".explorer .frame").send_keys(Keys.ARROW_LEFT)
        for form in self.driver.find_elements(By.CSS_SELECTOR, "form.exercise"):
            form.find_element(By.CSS_SELECTOR, ".show-solution").send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".pixel-history table"))
        # Every teacher's details is closed; what it holds is left out of the student's text.
        self.assertEqual(self.driver.execute_script(
            "return Array.from(document.querySelectorAll('details.teachers')).filter(d => d.open).length"), 0)
        self.assertGreater(len(self.driver.find_elements(By.CSS_SELECTOR, "details.teachers")), 20)
        text = self.driver.execute_script(
            "const body = document.body.cloneNode(true);"
            "body.querySelectorAll('details.teachers').forEach(d => d.remove());"
            "const said = [document.title, body.innerText || body.textContent];"
            "for (const e of body.querySelectorAll('[alt],[aria-label],[title]'))"
            "  said.push([e.getAttribute('alt'), e.getAttribute('aria-label'), e.getAttribute('title')].join(' '));"
            "for (const d of MorventaExercises.data.values()) said.push(d.solution.join(' '), d.hints.join(' '));"
            "return said.join('\\n')")
        self.assertEqual(re.findall(r"(?<![\w-])--[a-z][\w-]*", text), [])
        self.assertNotIn("morventa-snapshot", text)
        self.assertEqual(set(re.findall(r"[^\W_]+", text)) & ENGLISH_WORDS, set())
        self.assertEqual([number for number in re.findall(r"(?<![\d,.])\d+\.\d+(?![\d.])", text) if number not in ("9.1", "9.2", "9.3", "9.4")], [], "German decimals")
        self.assertIn("Wert1 bis Wert3", text)

    def test_axe_finds_no_serious_or_critical_violation(self):
        with open(AXE, encoding="utf-8") as file:
            axe = file.read()
        for folder in (self.german, self.english):
            self.open(folder)
            self.driver.find_element(By.CSS_SELECTOR, ".explorer .frame").send_keys(Keys.ARROW_UP)
            form = self.driver.find_element(By.CSS_SELECTOR, "form.exercise")
            form.find_element(By.CSS_SELECTOR, "button").click()
            WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".pixel-history table"))
            self.driver.execute_script(axe)
            result = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document).then(r => done(r.violations.map(v => ({id: v.id, impact: v.impact,"
                " nodes: v.nodes.length}))), e => done(String(e)));")
            self.assertIsInstance(result, list, result)
            grave = [violation for violation in result if violation["impact"] in ("serious", "critical")]
            self.assertEqual(grave, [], folder)
            images = self.driver.execute_script(
                "return Array.from(document.images).filter(i => !i.getAttribute('alt')).length")
            self.assertEqual(images, 0, "every picture has a text alternative")

    def test_the_default_lesson_fits_and_is_the_same_each_time(self):
        total = sum(len(data) for data in files_of(self.german).values())
        print(f"default lesson: {total / 1e6:.2f} MB")
        self.assertLess(total, 20_000_000)
        os.makedirs(os.path.join(SCRATCH, "elsewhere"), exist_ok=True)
        again = make_lesson(os.path.join(SCRATCH, "elsewhere", "again"))
        first, second = files_of(self.german), files_of(again)
        self.assertEqual(sorted(first), sorted(second))
        for name in first:
            self.assertEqual(first[name], second[name], name)
            self.assertNotIn(SCRATCH.encode(), first[name], f"{name} names the folder")
        other = make_lesson(os.path.join(SCRATCH, "seed-2"), "--seed", "2")
        exercises = lambda folder: files_of(folder)["exercises-data.js"]
        self.assertNotEqual(exercises(self.german), exercises(other), "another seed, other exercises")
        # The key that keeps one lesson's progress apart from another's follows what the lesson asks.
        key = lambda folder: re.findall(r'<body data-lesson-key="([0-9a-f]*)"', files_of(folder)["index.html"].decode())
        self.assertRegex(key(self.german)[0], r"^[0-9a-f]{16}$")
        self.assertEqual(key(self.german), key(again))
        self.assertNotEqual(key(self.german), key(other))

    def test_the_scorm_package_reports_the_score(self):
        packages = [os.path.join(SCRATCH, name) for name in ("one.zip", "two.zip")]
        for package in packages:
            done = run_tool("--scorm", package)
            self.assertEqual(done.returncode, 0, done.stderr)
        with open(packages[0], "rb") as one, open(packages[1], "rb") as two:
            self.assertEqual(hashlib.sha256(one.read()).hexdigest(), hashlib.sha256(two.read()).hexdigest())
        unpacked = os.path.join(SCRATCH, "scorm")
        with zipfile.ZipFile(packages[0]) as archive:
            self.assertIn("imsmanifest.xml", archive.namelist())
            self.assertIn("index.html", archive.namelist())
            manifest = archive.read("imsmanifest.xml").decode()
            archive.extractall(unpacked)
        self.assertRegex(manifest, r'<resource [^>]*href="index.html"')
        self.assertIn("<schemaversion>1.2</schemaversion>", manifest)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.API = { calls: [], values: {},
              LMSInitialize() { this.calls.push('init'); return 'true'; },
              LMSSetValue(name, value) { this.values[name] = value; this.calls.push(name + '=' + value); return 'true'; },
              LMSGetValue(name) { return this.values[name] || ''; },
              LMSCommit() { this.calls.push('commit'); return 'true'; },
              LMSFinish() { this.calls.push('finish'); return 'true'; } };"""})
        try:
            self.open(unpacked)
            values = lambda: self.driver.execute_script("return window.API.values")
            WebDriverWait(self.driver, 10).until(lambda d: "cmi.core.lesson_status" in values())
            self.assertEqual(values()["cmi.core.lesson_status"], "incomplete")
            self.assertEqual(values()["cmi.core.score.raw"], "0")
            forms = self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")
            for number, form in enumerate(forms, start=1):
                self.driver.execute_script(ANSWER_RIGHT, form)
                WebDriverWait(self.driver, 10).until(
                    # Percent solved rounded half up, as JavaScript's Math.round does (not Python's round).
                    lambda d: values()["cmi.core.score.raw"] == str(int(100 * number / len(forms) + 0.5)))
                status = values()["cmi.core.lesson_status"]
                self.assertEqual(status, "completed" if number == len(forms) else "incomplete")
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": "1"})


class LessonSafety(unittest.TestCase):
    def setUp(self):
        self.parent = tempfile.mkdtemp(dir=SCRATCH)

    def test_a_folder_that_holds_files_is_refused_and_kept(self):
        target = os.path.join(self.parent, "lesson")
        os.mkdir(target)
        with open(os.path.join(target, "notes.txt"), "w") as file:
            file.write("mine")
        done = run_tool("--lesson", target)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
        self.assertEqual(os.listdir(target), ["notes.txt"])
        self.assertEqual(sorted(os.listdir(self.parent)), ["lesson"])
        self.assertEqual(run_tool("--lesson", target, "--example", "9.1").returncode, 2)
        # An empty folder is filled.
        os.remove(os.path.join(target, "notes.txt"))
        self.assertEqual(run_tool("--lesson", target).returncode, 0)
        self.assertIn("index.html", os.listdir(target))

    def test_relative_names_are_taken_from_the_working_folder(self):
        for what, name in (("--scorm", "lesson.zip"), ("--lesson", "lesson")):
            done = run_tool(what, name, cwd=self.parent)
            self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(sorted(os.listdir(self.parent)), ["lesson", "lesson.zip"])
        with zipfile.ZipFile(os.path.join(self.parent, "lesson.zip")) as archive:
            self.assertEqual(sorted(archive.namelist()),
                             sorted(list(files_of(os.path.join(self.parent, "lesson"))) + ["imsmanifest.xml"]))

    def test_a_run_failing_halfway_leaves_nothing(self):
        def small_files():
            # Files of at most 60 KB: the first pictures pass, a larger history fails with EFBIG.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (60_000, 60_000))

        for existing in (False, True):
            parent = tempfile.mkdtemp(dir=SCRATCH)
            target = os.path.join(parent, "lesson")
            if existing:
                os.mkdir(target)
            # German by default, English with --lang en.
            language = ("--lang", "en") if existing else ()
            done = run_tool(*language, "--lesson", target, preexec_fn=small_files)
            self.assertEqual(done.returncode, 1, done.stderr)
            if existing:
                self.assertRegex(done.stderr, r"^morventa-snapshot: cannot write .+: ")
            else:
                self.assertRegex(done.stderr, r"^morventa-snapshot: kann .+ nicht schreiben: ")
            self.assertEqual(os.listdir(parent), ["lesson"] if existing else [])
            if existing:
                self.assertEqual(os.listdir(target), [])

    def test_a_stopped_run_leaves_nothing(self):
        for stop, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            for what in ("--lesson", "--scorm"):
                target = os.path.join(self.parent, "lesson" if what == "--lesson" else "lesson.zip")
                process = subprocess.Popen([TOOL, what, target], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                deadline = time.monotonic() + 60
                # Stopped once it has written into its hidden folder (a package's hidden file, opened
                # first, stands beside it).
                while time.monotonic() < deadline and process.poll() is None:
                    hidden = [name for name in os.listdir(self.parent)
                              if name.startswith(".lesson") and os.path.isdir(os.path.join(self.parent, name))]
                    if hidden and os.listdir(os.path.join(self.parent, hidden[0])):
                        break
                    time.sleep(0.02)
                process.send_signal(stop)
                _, errors = process.communicate(timeout=60)
                self.assertEqual(process.returncode, status, errors)
                self.assertEqual(os.listdir(self.parent), [], f"{what} after {stop.name}")


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
