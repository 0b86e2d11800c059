#!/usr/bin/python3
"""The lesson page's blend calculator against the tool's pixel histories, and by keyboard at a phone's width.

Environment: MORVENTA_SNAPSHOT, the tool (as for test_lesson.py).
"""
import json
import os
import random
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
os.environ.setdefault("AXE_CORE", "")
import test_lesson  # noqa: E402
from test_lesson import browser, make_lesson, run_tool  # noqa: E402

SCRATCH = tempfile.mkdtemp(prefix="calculator-test-")

# The lab's factors and equations, as the tool's --blend and --equation name them.
FACTORS = ["zero", "one", "src-color", "one-minus-src-color", "dst-color", "one-minus-dst-color", "src-alpha",
           "one-minus-src-alpha", "dst-alpha", "one-minus-dst-alpha", "constant-color", "one-minus-constant-color",
           "constant-alpha", "one-minus-constant-alpha", "src-alpha-saturate"]
EQUATIONS = ["add", "subtract", "reverse-subtract", "min", "max"]
SETUPS = 60  # four rounds of the factors on each side, twelve of the equations


class Calculator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lesson = make_lesson(os.path.join(SCRATCH, "lesson"))
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self):
        self.driver.get("file://" + os.path.join(self.lesson, "index.html"))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return window.MorventaLesson && MorventaLesson.views.length") == 5)
        return self.driver.find_element(By.CSS_SELECTOR, ".blend-calculator form")

    def shown(self, calculator):
        output = calculator.find_element(By.CSS_SELECTOR, ".calc-output")
        stored = output.get_attribute("data-stored")
        return (tuple(map(int, stored.split(","))) if stored else None), output.text

    def test_the_calculator_gives_each_fragments_after_as_the_tool_does(self):
        calculator = self.open()
        chooser = random.Random(7)
        sources, destinations = FACTORS * 4, FACTORS * 4
        equations = EQUATIONS * (SETUPS // len(EQUATIONS))
        for pool in (sources, destinations, equations):
            chooser.shuffle(pool)
        # Pixels where fragments of the scene meet and one at least blends, three of each view, found
        # in the views' histories as the page's explorers show them.
        meeting = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1], step = arguments[0];"
            "(async () => { const found = [];"
            "  for (const view of MorventaLesson.views) {"
            "    const [width, height] = view.size;"
            "    for (let y = step >> 1; y < height; y += step) for (let x = step >> 1; x < width; x += step) {"
            "      const h = await MorventaLesson.history(view.id, x, y);"
            "      if (h.fragments.length >= 2 && h.fragments.some(f => f.blended && f.depth_test !== 'failed'))"
            "        found.push([view.id, x, y]); } }"
            "  return found; })().then(done, e => done(String(e)));", 16)
        self.assertIsInstance(meeting, list, meeting)
        pixels = []
        for view in self.driver.execute_script("return MorventaLesson.views.map(v => v.id)"):
            here = [tuple(pixel) for pixel in meeting if pixel[0] == view]
            self.assertGreaterEqual(len(here), 3, f"view {view}: fragments meet at few pixels")
            pixels += chooser.sample(here, 3)
        arguments = {view["id"]: view["args"] for view in self.driver.execute_script("return MorventaLesson.views")}
        compared = exact = near = lines = linear = 0
        seen = set()
        for number in range(SETUPS):
            view, x, y = chooser.choice(pixels)
            options = list(arguments[view])
            if view == "9.2":
                # Other alphas too: each triangle's is its value times 0.05.
                options[options.index("--values") + 1] = ",".join(str(chooser.randrange(21)) for _ in range(3))
            constant = [chooser.choice(["0", "0.25", "0.5", "0.3", "0.7", "1", "0.1"]) for _ in range(4)]
            options += ["--blend", f"{sources[number]},{destinations[number]}", "--equation", equations[number],
                        "--blend-color", ",".join(constant)]
            srgb = number % 3 == 0
            if srgb:
                options.append("--srgb")
            done = run_tool(*options, "--pixel", f"{x},{y}", "--json")
            self.assertEqual(done.returncode, 0, done.stderr)
            history = json.loads(done.stdout)
            fragments = [f for f in history["fragments"] if f["blended"] and f["depth_test"] != "failed"]
            self.assertTrue(fragments, f"{options} {x},{y}")
            text = run_tool(*options, "--pixel", f"{x},{y}").stdout if number % 4 == 1 and not srgb else None
            for fragment in fragments:
                blend = fragment["blend"]
                self.assertEqual((blend["src"], blend["dst"], blend["equation"], blend["srgb"]),
                                 (sources[number], destinations[number], equations[number], srgb))
                values = {"src": blend["src"], "dst": blend["dst"], "equation": blend["equation"],
                          "alpha": repr(fragment["alpha"]), "linear": blend["srgb"]}
                for c in range(3):
                    values[f"destination{c}"] = str(fragment["before"][c])
                    values[f"source{c}"] = str(fragment["source"][c])
                for c in range(4):
                    values[f"constant{c}"] = str(blend["constant"][c])
                self.driver.execute_script(
                    "const form = arguments[0];"
                    "for (const [name, value] of Object.entries(arguments[1])) {"
                    "  const field = form.elements[name];"
                    "  if (field.type === 'checkbox') field.checked = value; else field.value = value; }"
                    "form.dispatchEvent(new Event('input', {bubbles: true}));", calculator, values)
                stored, shown = self.shown(calculator)
                after = tuple(fragment["after"])
                where = f"set-up {number}: {' '.join(options)} pixel {x},{y} fragment {fragment['index']}"
                known = not srgb or all(byte in (0, 255) for byte in fragment["source"])
                if known:
                    self.assertEqual(stored, after, where)
                    exact += 1
                else:
                    # Under sRGB a fragment is known only as its byte, and GL's own square roots are
                    # the processor's: the history itself allows one step (texts.srgbNote).
                    self.assertLessEqual(max(abs(a - b) for a, b in zip(stored, after)), 1, where)
                    near += 1
                linear += srgb
                self.assertIn(f"({after[0]}, {after[1]}, {after[2]})" if known else "", shown)
                if text is not None:
                    # The arithmetic is the history's line, word for word.
                    arithmetic = calculator.find_element(By.CSS_SELECTOR, ".calc-arithmetic").text
                    self.assertIn(": " + arithmetic + "\n", text, where)
                    lines += 1
                compared += 1
                seen.add((blend["src"], "src"))
                seen.add((blend["dst"], "dst"))
                seen.add((blend["equation"], "equation"))
        print(f"{compared} fragments compared over {SETUPS} set-ups: {exact} exactly, {near} within one step under sRGB, "
              f"{linear} in linear light, {lines} arithmetic lines")
        self.assertEqual(len(seen), 2 * len(FACTORS) + len(EQUATIONS))
        self.assertGreaterEqual(linear, 20)
        self.assertGreaterEqual(lines, 10)

    def test_by_keyboard_alone(self):
        calculator = self.open()
        field = lambda name: calculator.find_element(By.NAME, name)
        # The lesson's first blend: blue at alpha 0.5 over red. 0.5 is the byte 128 (127.5 to even):
        # 128/255 of 255 is 128 in blue, 127/255 of 255 is 127 in red.
        self.assertEqual(self.shown(calculator)[0], (127, 0, 128))
        field("destination0").click()
        order = []
        for _ in range(15):
            focused = self.driver.switch_to.active_element
            order.append(focused.get_attribute("name"))
            focused.send_keys(Keys.TAB)
        self.assertEqual(order, ["destination0", "destination1", "destination2", "source0", "source1", "source2",
                                 "alpha", "src", "dst", "equation", "constant0", "constant1", "constant2",
                                 "constant3", "linear"])
        # After its last field the focus leaves the calculator: nothing in it is out of order or unreachable.
        self.assertFalse(self.driver.execute_script(
            "return document.activeElement.closest('.blend-calculator') !== null"
            " || arguments[0].querySelectorAll('input, select, button, textarea, [tabindex]').length !== 15", calculator))
        # The equation three further down from add: min, of each channel apart.
        field("equation").send_keys(Keys.ARROW_DOWN * 3)
        self.assertEqual(field("equation").get_attribute("value"), "min")
        self.assertEqual(self.shown(calculator)[0], (0, 0, 0))
        field("equation").send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.shown(calculator)[0], (255, 0, 255))
        # one, one adds and stops at 255.
        field("equation").send_keys(Keys.HOME)
        field("src").send_keys(Keys.HOME, Keys.ARROW_DOWN)
        field("dst").send_keys(Keys.HOME, Keys.ARROW_DOWN)
        self.assertEqual((field("src").get_attribute("value"), field("dst").get_attribute("value")), ("one", "one"))
        field("source1").send_keys(Keys.BACKSPACE, "200")
        field("destination1").send_keys(Keys.BACKSPACE, "100")
        stored, text = self.shown(calculator)
        self.assertEqual(stored, (255, 255, 255))
        self.assertIn("(255, 300, 255) \u2192 (255, 255, 255)", text)
        # A byte out of range: one line, no result.
        field("source0").send_keys(Keys.BACKSPACE, "300")
        stored, text = self.shown(calculator)
        self.assertIsNone(stored)
        texts = json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))
        self.assertEqual(text, texts["calcInvalid"])
        field("source0").send_keys(Keys.BACKSPACE * 3, "0")
        self.assertEqual(self.shown(calculator)[0], (255, 255, 255))
        # Linear light, by the space bar: sRGB 100 and 200 add in linear light and still stop at 255.
        field("linear").send_keys(Keys.SPACE)
        self.assertTrue(field("linear").is_selected())
        self.assertIn(texts["stored"].replace("%1", ""), self.shown(calculator)[1])

    def test_at_a_phones_width_nothing_scrolls_sideways_and_labels_stay_with_their_inputs(self):
        self.driver.set_window_size(400, 900)
        try:
            calculator = self.open()
            width = self.driver.execute_script("return document.documentElement.clientWidth")
            self.assertLessEqual(width, 400)
            # The longest arithmetic: subtract with factors per channel.
            self.driver.execute_script(
                "const form = arguments[0]; form.elements.src.value = 'one-minus-constant-color';"
                "form.elements.dst.value = 'one-minus-src-color'; form.elements.equation.value = 'reverse-subtract';"
                "form.elements.linear.checked = true; form.dispatchEvent(new Event('input', {bubbles: true}));", calculator)
            right = self.driver.execute_script(
                "return Math.max(...Array.from(arguments[0].querySelectorAll('*'), e => e.getBoundingClientRect().right))",
                calculator)
            self.assertLessEqual(right, width)
            self.assertLessEqual(self.driver.execute_script("return arguments[0].scrollWidth", calculator),
                                 self.driver.execute_script("return arguments[0].clientWidth", calculator))
            # A field's words on the line of its box, a choice's words right above it.
            places = self.driver.execute_script(
                "return Array.from(arguments[0].querySelectorAll('label'), label => {"
                "  const control = label.querySelector('input, select');"
                "  const words = document.createRange();"
                "  words.selectNodeContents(label); words.setEndBefore(control);"
                "  if (!words.toString().trim()) { words.selectNodeContents(label); words.setStartAfter(control); }"
                "  const w = words.getBoundingClientRect(), c = control.getBoundingClientRect();"
                "  return [label.textContent.trim(), control.tagName, w.top, w.bottom, w.left, c.top, c.bottom, c.left]; })",
                calculator)
            self.assertEqual(len(places), 15)
            for text, tag, top, bottom, left, control_top, control_bottom, control_left in places:
                if tag == "INPUT":
                    self.assertTrue(top < control_bottom and bottom > control_top, f"{text}: apart from its field")
                else:
                    self.assertLessEqual(bottom, control_top + 1, text)
                    self.assertLess(control_top - bottom, 8, text)
                    self.assertLessEqual(abs(left - control_left), 2, text)
        finally:
            self.driver.set_window_size(1280, 1000)


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
        shutil.rmtree(test_lesson.SCRATCH, ignore_errors=True)
