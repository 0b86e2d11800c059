#!/usr/bin/python3
"""The lesson's judgement over several seeds, in headless Chromium: every order of a recipe's steps
against the rules, read from the tool's own history of the pixel, and every hint against the
exercise's set-up as that history and the examples' stated facts give it.

Environment: MORVENTA_SNAPSHOT, the tool.
"""
import itertools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_exercises  # noqa: E402
from test_exercises import TOOL, browser, exercises_of  # noqa: E402

# The student's own scratch folder stays unused here.
shutil.rmtree(test_exercises.SCRATCH, ignore_errors=True)

SCRATCH = tempfile.mkdtemp(prefix="exercise-rules-test-")
SEEDS = ("1", "2", "3")
# The rules in the order the page checks them; a wrong order's hint names the first it breaks.
RULES = ("after-clear", "clear-mask", "opaque-writes", "opaque-first", "transparent-writes", "back-to-front")
# Whether an example's depth test can discard a fragment: 9.1 draws without one, 9.2 tests with
# GL_ALWAYS, the bodies of 9.3 and 9.4 with GL_LESS.
DEPTH_CAN_FAIL = {"9.1": False, "9.2": False, "9.3": True, "9.4": True}
# Each blend factor as a hint writes it, in German: none for 1, which the formula leaves out.
FACTOR_WORDS = {"one": None, "src-alpha": "Alpha", "one-minus-src-alpha": "(1 \u2212 Alpha)"}


def history(exercise):
    """The tool's own history of the exercise's pixel, from its view's options."""
    x, y = exercise["pixel"]
    done = subprocess.run([TOOL, *exercise["view"], "--pixel", f"{x},{y}", "--json"], capture_output=True, text=True,
                          timeout=120, check=True)
    return json.loads(done.stdout)


def item_of(fragment):
    """A recipe's step for a fragment, named by its part as the exercise names it."""
    name = fragment["id"]
    if fragment["face"]:
        name += "-%d" % fragment["face"]
    if fragment["side"]:
        name += "-" + fragment["side"]
    return name


def broken_rule(steps, order):
    """The first rule the order breaks, with the steps it is about, or None. steps: id to (role,
    depth). The frame is drawn again and again: the mask at its start is the one its end leaves."""
    roles = [steps[name][0] for name in order]
    clear = roles.index("clear")

    def mask_at(place):
        for k in list(range(place - 1, -1, -1)) + list(range(len(order) - 1, place, -1)):
            if roles[k] in ("mask-on", "mask-off"):
                return k
        return None

    drawn = [k for k, role in enumerate(roles) if role in ("opaque", "transparent")]
    early = [k for k in drawn if k < clear]
    if early:
        return "after-clear", order[early[0]]
    if roles[mask_at(clear)] == "mask-off":
        return "clear-mask", order[clear]
    for k in drawn:
        if roles[k] == "opaque" and roles[mask_at(k)] == "mask-off":
            return "opaque-writes", order[k]
    transparent = [k for k in drawn if roles[k] == "transparent"]
    late = [k for k in drawn if roles[k] == "opaque" and transparent and k > transparent[0]]
    if late:
        return "opaque-first", order[late[0]]
    for k in transparent:
        if roles[mask_at(k)] == "mask-on":
            return "transparent-writes", order[k]
    for k in transparent:
        if any(steps[order[l]][1] > steps[order[k]][1] for l in transparent if l > k):
            return "back-to-front", order[k]
    return None


class Judgement(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The lessons of several seeds, made side by side.
        cls.lessons = {seed: os.path.join(SCRATCH, "seed-" + seed) for seed in SEEDS}
        runs = [subprocess.Popen([TOOL, "--seed", seed, "--lesson", folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                for seed, folder in cls.lessons.items()]
        for run in runs:
            _, problem = run.communicate(timeout=300)
            if run.returncode != 0:
                raise AssertionError("morventa-snapshot --lesson failed: " + problem.decode())
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self, seed):
        self.driver.get("file://" + os.path.join(self.lessons[seed], "index.html"))
        self.driver.execute_script("localStorage.clear()")
        self.driver.get("file://" + os.path.join(self.lessons[seed], "index.html"))
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return Array.from(document.querySelectorAll('form.exercise')).every(f => f.dataset.ready === 'true')"))
        return exercises_of(self.lessons[seed])

    def check(self, exercise, answers):
        return self.driver.execute_script(
            "return arguments[1].map(a => MorventaExercises.check(arguments[0], a))", exercise["id"], answers)

    def labels(self, exercise):
        form = self.driver.find_element(By.ID, "exercise-" + exercise["id"])
        return {li.get_attribute("data-item"): li.find_element(By.CSS_SELECTOR, ".item").text
                for li in form.find_elements(By.CSS_SELECTOR, "ol.recipe > li")}

    def test_every_order_of_a_recipe_is_judged_by_the_rules(self):
        broken_seen = set()
        for seed in SEEDS:
            for exercise in (e for e in self.open(seed) if e["kind"] == "recipe"):
                where = f"seed {seed} {exercise['id']}"
                labels = self.labels(exercise)
                # Each drawn step's role and depth from the tool's history of the pixel.
                fragments = {item_of(f): f for f in history(exercise)["fragments"]}
                steps = {"clear": ("clear", None), "depth-write-off": ("mask-off", None), "depth-write-on": ("mask-on", None)}
                for name in labels:
                    if name in steps:
                        continue
                    self.assertIn(name, fragments, where)
                    fragment = fragments[name]
                    transparent = fragment["blended"] and fragment["alpha"] < 1
                    steps[name] = ("transparent" if transparent else "opaque", fragment["depth"])
                self.assertEqual(set(steps), set(labels), where)
                orders = [list(order) for order in itertools.permutations(labels)]
                verdicts = self.check(exercise, orders)
                right = 0
                for order, verdict in zip(orders, verdicts):
                    expected = broken_rule(steps, order)
                    if expected is None:
                        right += 1
                        self.assertTrue(verdict["right"], f"{where}: {order} keeps every rule: {verdict}")
                        continue
                    rule, step = expected
                    broken_seen.add(rule)
                    self.assertFalse(verdict["right"], f"{where}: {order} breaks {rule}")
                    self.assertEqual(verdict["code"], "rule:" + rule, f"{where}: {order}")
                    # The hint quotes the student's own step that breaks the rule.
                    self.assertIn(labels[step], verdict["hint"], f"{where}: {order}")
                # The solution's order, and the one with the mask set before the clear, are among the right ones.
                self.assertTrue(self.check(exercise, [exercise["answer"]])[0]["right"], where)
                moved = ["depth-write-on"] + [name for name in exercise["answer"] if name != "depth-write-on"]
                self.assertTrue(self.check(exercise, [moved])[0]["right"], where)
                self.assertGreaterEqual(right, 2, where)
        self.assertEqual(broken_seen, set(RULES), "an order breaking each rule")

    def test_a_student_arranging_a_right_order_of_their_own_and_one_breaking_each_rule(self):
        """By keyboard, as the exercises' student: the hint on the page is the first broken rule's."""
        exercises = self.open("2")
        # The exercises' own student, named through its module so that this suite does not run its tests.
        student = test_exercises.Student("answer")
        student.driver = self.driver
        for exercise in (e for e in exercises if e["kind"] == "recipe"):
            labels = self.labels(exercise)
            answer = exercise["answer"]
            # Mask on before the clear instead of at the end: right.
            own = ["depth-write-on"] + [name for name in answer if name != "depth-write-on"]
            verdict = student.answer(exercise, own)
            self.assertEqual(verdict.get_attribute("data-verdict"), "right", exercise["id"])
            steps = {item["id"]: (item["role"], item.get("depth")) for item in exercise["items"]}
            found = {}
            for order in itertools.permutations(answer):
                broken = broken_rule(steps, list(order))
                if broken is not None and broken[0] not in found:
                    found[broken[0]] = (list(order), broken[1])
            for rule, (order, step) in found.items():
                verdict = student.answer(exercise, order)
                self.assertEqual(verdict.get_attribute("data-verdict"), "wrong", f"{exercise['id']} {order}")
                self.assertEqual(verdict.get_attribute("data-hint"), "rule:" + rule, f"{exercise['id']} {order}")
                self.assertIn(labels[step], verdict.text)
            self.assertEqual(set(found), set(RULES) - ({"back-to-front"} if self.level(exercise) else set()), exercise["id"])

    @staticmethod
    def level(exercise):
        depths = [item["depth"] for item in exercise["items"] if item["role"] == "transparent"]
        return len(set(depths)) == 1

    def test_every_hint_speaks_of_the_exercises_own_set_up(self):
        formulas = set()
        for seed in SEEDS:
            for exercise in self.open(seed):
                kind = exercise["kind"]
                if kind not in ("colour", "depth-write", "depth", "order"):
                    continue
                where = f"seed {seed} {exercise['id']}"
                told = history(exercise)
                example = exercise["view"][exercise["view"].index("--example") + 1]
                if kind == "order":
                    hints = self.order_hints(exercise, told, where)
                else:
                    hints = list(exercise["hints"]) + [slip["hint"] for slip in exercise["slips"]]
                text = " ".join(hints)
                if not DEPTH_CAN_FAIL.get(example, True):
                    self.assertNotIn("Tiefentest", text, where)
                blended = [f for f in told["fragments"] if f["blended"] and f["depth_test"] != "failed"]
                if not blended:
                    continue
                blend = blended[0]["blend"]
                if (blend["src"], blend["dst"]) != ("src-alpha", "one-minus-src-alpha"):
                    self.assertNotIn("(1 \u2212 Alpha) \u00b7 vorher", text, where)
                if kind in ("colour", "depth-write") and blend["equation"] == "add" and blend["src"] in FACTOR_WORDS \
                        and blend["dst"] in FACTOR_WORDS and not blend["srgb"]:
                    formula = "neu = " + " + ".join(
                        (FACTOR_WORDS[factor] + " \u00b7 " if FACTOR_WORDS[factor] else "") + colour
                        for factor, colour in ((blend["src"], "Fragment"), (blend["dst"], "vorher")))
                    formulas.add(formula)
                    self.assertIn(formula, exercise["hints"][1], where)
                    # A sum beyond a byte is named only where this pixel's arithmetic makes one.
                    over = any(
                        f["before"][c] * self.factor(blend["dst"], f["alpha"]) + f["source"][c] * self.factor(blend["src"], f["alpha"]) > 255.5
                        for f in blended for c in range(3))
                    self.assertEqual("255" in text, over, where)
        self.assertIn("neu = Alpha \u00b7 Fragment + (1 \u2212 Alpha) \u00b7 vorher", formulas)

    @staticmethod
    def factor(word, alpha):
        return {"one": 1.0, "src-alpha": alpha, "one-minus-src-alpha": 1.0 - alpha}[word]

    def order_hints(self, exercise, told, where):
        """Every wrong choice's hint, checked against what that choice gives and where it differs."""
        form = self.driver.find_element(By.ID, "exercise-" + exercise["id"])
        choices = [radio.get_attribute("value") for radio in form.find_elements(By.NAME, "order")]
        names = {f["id"]: f["step"] for f in told["fragments"]}
        wrong = [choice for choice in choices if choice != exercise["answer"]]
        self.assertTrue(wrong, where)
        hints = []
        right = exercise["answer"].split(",")
        for choice, verdict in zip(wrong, self.check(exercise, wrong)):
            order = choice.split(",")
            shown = " \u2192 ".join(names[word] for word in order)
            self.assertFalse(verdict["right"], where)
            # What that order gives, as the worked solution states it from the C++ model.
            gives = next(line for line in exercise["solution"] if line.startswith(shown + " ergibt "))
            self.assertIn(gives[len(shown) + len(" ergibt "):], verdict["hint"], where)
            self.assertTrue(verdict["hint"].startswith(shown + " ergibt "), f"{where}: {verdict['hint']}")
            if order[-1] == right[-1]:
                self.assertNotIn("Zuletzt kommt bei Ihnen", verdict["hint"], f"{where}: {choice}")
            if order == right[::-1]:
                self.assertEqual(verdict["code"], "slip:other-order", where)
            # An order's colour is the drawing order's alone: no depth order is any part of it.
            self.assertNotIn("hinten", verdict["hint"], where)
            hints.append(verdict["hint"])
        return hints


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
