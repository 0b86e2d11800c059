#!/usr/bin/python3
"""The lesson's exercises in headless Chromium through Selenium: a student who uses the keyboard alone.

Environment: MORVENTA_SNAPSHOT, the tool.
"""
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

TOOL = os.environ["MORVENTA_SNAPSHOT"]
SCRATCH = tempfile.mkdtemp(prefix="exercises-test-")
KINDS = ("colour", "depth", "order", "depth-write", "recipe", "oit")
# The kinds answered by one radio button, with the buttons' name.
RADIOS = {"order": "order", "oit": "crossing"}


def make_lesson(folder, *options):
    done = subprocess.run([TOOL, *options, "--lesson", folder], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        raise AssertionError("morventa-snapshot --lesson failed: " + done.stderr)
    return folder


def exercises_of(folder):
    with open(os.path.join(folder, "exercises-data.js"), encoding="utf-8") as file:
        script = file.read()
    return json.loads(script[script.index("(") + 1:script.rindex(")")])


def browser():
    settings = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1280,1000"):
        settings.add_argument(argument)
    return webdriver.Chrome(options=settings, service=Service(executable_path="/usr/bin/chromedriver"))


def near(one, other):
    return all(abs(a - b) <= 2 for a, b in zip(one, other))


def counts_as(kind, answer, expected):
    return near(answer, expected) if kind in ("colour", "depth-write") else answer == expected


def other_answer(exercise, form):
    """A wrong answer that matches no known slip, or None where every wrong answer is one."""
    kind = exercise["kind"]
    known = [exercise["answer"]] + [slip["answer"] for slip in exercise["slips"]]
    if kind == "order":
        # The page recomputes every order and knows the reverse of the drawn one as a slip.
        known.append(",".join(reversed(exercise["answer"].split(","))))
    if kind in ("colour", "depth-write"):
        candidates = [[0, 0, 0], [255, 255, 255], [100, 100, 100], [13, 200, 77], [250, 5, 130]]
    elif kind == "depth":
        count = len(form.find_elements(By.NAME, "pass"))
        candidates = [list(chosen) for size in range(count + 1)
                      for chosen in itertools.combinations(range(1, count + 1), size)]
    elif kind in RADIOS:
        candidates = [radio.get_attribute("value") for radio in form.find_elements(By.NAME, RADIOS[kind])]
    else:
        right = exercise["answer"]
        candidates = [right[:k] + [right[k + 1], right[k]] + right[k + 2:] for k in range(len(right) - 1)]
    for candidate in candidates:
        if not any(counts_as(kind, candidate, other) for other in known):
            return candidate
    return None


class Student(unittest.TestCase):
    """Answers through key events only: Tab and typing, Space on boxes, arrows in radio groups, Enter."""

    @classmethod
    def setUpClass(cls):
        cls.lesson = make_lesson(os.path.join(SCRATCH, "lesson"))
        cls.exercises = exercises_of(cls.lesson)
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open(self):
        # Each test starts as a new student: the page keeps progress in the browser.
        self.driver.get("file://" + os.path.join(self.lesson, "index.html"))
        self.driver.execute_script("localStorage.clear()")
        self.driver.get("file://" + os.path.join(self.lesson, "index.html"))
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "return document.querySelectorAll('form.exercise').length > 0 &&"
            " Array.from(document.querySelectorAll('form.exercise')).every(f => f.dataset.ready === 'true')"))
        return self.driver

    def form(self, exercise):
        return self.driver.find_element(By.ID, "exercise-" + exercise["id"])

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def focus(self, element):
        self.driver.execute_script("arguments[0].focus()", element)

    def focused(self):
        return self.driver.switch_to.active_element

    def answer(self, exercise, answer):
        """Gives the answer by keyboard, submits it with Enter, and returns the verdict element."""
        form = self.form(exercise)
        kind = exercise["kind"]
        if kind in ("colour", "depth-write"):
            self.focus(form.find_element(By.NAME, "r"))
            for value, name in zip(answer, "rgb"):
                self.assertEqual(self.focused().get_attribute("name"), name)
                self.keys(Keys.END, *[Keys.BACKSPACE] * 4, str(value))
                if name != "b":
                    self.keys(Keys.TAB)
            self.keys(Keys.ENTER)
        elif kind == "depth":
            boxes = form.find_elements(By.NAME, "pass")
            self.focus(boxes[0])
            for number, box in enumerate(boxes, start=1):
                self.assertEqual(self.focused(), box)
                if box.is_selected() != (number in answer):
                    self.keys(Keys.SPACE)
                self.keys(Keys.TAB)
            self.assertEqual(self.focused().get_attribute("type"), "submit")
            self.keys(Keys.ENTER)
        elif kind in RADIOS:
            radios = form.find_elements(By.NAME, RADIOS[kind])
            values = [radio.get_attribute("value") for radio in radios]
            checked = [radio.is_selected() for radio in radios]
            self.focus(radios[checked.index(True) if True in checked else 0])
            if True not in checked:
                self.keys(Keys.SPACE)
            for _ in range(len(radios)):
                if self.focused().get_attribute("value") == answer:
                    break
                self.keys(Keys.ARROW_DOWN)
            self.assertTrue(radios[values.index(answer)].is_selected())
            self.keys(Keys.TAB)
            self.assertEqual(self.focused().get_attribute("type"), "submit")
            self.keys(Keys.ENTER)
        else:
            for place, item in enumerate(answer):
                current = [li.get_attribute("data-item") for li in form.find_elements(By.CSS_SELECTOR, "ol.recipe > li")]
                at = current.index(item)
                if at == place:
                    continue
                up = form.find_element(By.CSS_SELECTOR, f'ol.recipe > li[data-item="{item}"] button.up')
                self.focus(up)
                # The moved step keeps the focus, so Enter goes on moving it.
                for _ in range(at - place):
                    self.keys(Keys.ENTER)
                self.assertEqual(self.focused(), up)
            shown = [li.get_attribute("data-item") for li in form.find_elements(By.CSS_SELECTOR, "ol.recipe > li")]
            self.assertEqual(shown, answer)
            self.focus(form.find_element(By.CSS_SELECTOR, "button[type=submit]"))
            self.keys(Keys.ENTER)
        return form.find_element(By.CSS_SELECTOR, ".verdict")

    def score(self):
        return self.driver.find_element(By.ID, "score").text

    def texts(self):
        return json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))

    def test_every_kind_is_there_with_answers_of_its_own(self):
        self.open()
        forms = self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")
        self.assertEqual([(f.get_attribute("data-kind"), f.get_attribute("data-id")) for f in forms],
                         [(e["kind"], e["id"]) for e in self.exercises])
        for kind in KINDS:
            answers = [e["answer"] for e in self.exercises if e["kind"] == kind]
            self.assertGreaterEqual(len(answers), 2, kind)
            for k, one in enumerate(answers):
                for other in answers[k + 1:]:
                    self.assertFalse(counts_as(kind, one, other), f"{kind}: {one} and {other}")
        recipes = [set(e["answer"]) for e in self.exercises if e["kind"] == "recipe"]
        self.assertFalse(recipes[0] & recipes[1] - {"clear", "depth-write-off", "depth-write-on"},
                         "the two recipes draw different steps")

    def test_a_student_gets_hints_first_and_the_solution_only_on_request(self):
        self.open()
        total = len(self.exercises)
        self.assertEqual(self.score(), f"0 / {total}")
        general_seen = set()
        slips_seen = set()
        for solved, exercise in enumerate(self.exercises):
            kind = exercise["kind"]
            form = self.form(exercise)
            solution = form.find_element(By.CSS_SELECTOR, ".solution")
            self.assertFalse(solution.is_displayed(), exercise["id"])
            # An order-independent exercise asks for the prediction first: its pictures come with the verdict.
            reveal = form.find_elements(By.CSS_SELECTOR, ".reveal")
            self.assertEqual(len(reveal), 1 if kind == "oit" else 0, exercise["id"])
            self.assertFalse(any(part.is_displayed() for part in reveal), exercise["id"])
            other = other_answer(exercise, form)
            if other is not None:
                general_seen.add(kind)
                for number in (1, 2):
                    verdict = self.answer(exercise, other)
                    self.assertEqual(verdict.get_attribute("data-verdict"), "wrong", exercise["id"])
                    if kind == "recipe":
                        # Every wrong order breaks a rule, and its hint names that rule.
                        self.assertTrue(verdict.get_attribute("data-hint").startswith("rule:"), exercise["id"])
                        continue
                    self.assertEqual(verdict.get_attribute("data-hint"), f"general:{number}", exercise["id"])
                    if kind == "order":
                        # Recomputed for the order chosen: what it gives, in the student's own order.
                        self.assertIn(" ergibt ", verdict.text)
                    else:
                        self.assertIn(exercise["hints"][number - 1], verdict.text)
                self.assertTrue(all(part.is_displayed() for part in reveal), exercise["id"])
            slips = list(exercise["slips"])
            if kind == "order":
                backwards = ",".join(reversed(exercise["answer"].split(",")))
                if backwards in [radio.get_attribute("value") for radio in form.find_elements(By.NAME, "order")]:
                    slips.append({"slip": "other-order", "answer": backwards, "hint": self.texts()["exerciseOrderReversed"]})
            for slip in slips:
                slips_seen.add(slip["slip"])
                verdict = self.answer(exercise, slip["answer"])
                self.assertEqual(verdict.get_attribute("data-verdict"), "wrong", f"{exercise['id']} {slip}")
                self.assertEqual(verdict.get_attribute("data-hint"), "slip:" + slip["slip"], exercise["id"])
                self.assertIn(slip["hint"], verdict.text)
            # Hints, never the answer or the worked history.
            self.assertFalse(solution.is_displayed(), exercise["id"])
            self.assertEqual(solution.text, "")
            self.assertEqual(self.score(), f"{solved} / {total}")
            right = exercise["answer"]
            if kind in ("colour", "depth-write"):
                # Within 2 in each channel is right: rounding is not graded.
                right = [value + (2 if value <= 253 else -2) if channel == solved % 3 else value
                         for channel, value in enumerate(right)]
            verdict = self.answer(exercise, right)
            self.assertEqual(verdict.get_attribute("data-verdict"), "right", exercise["id"])
            self.assertEqual(self.score(), f"{solved + 1} / {total}")
            self.assertFalse(solution.is_displayed())
        self.assertEqual(general_seen, set(KINDS), "a general hint in every kind")
        self.assertTrue({"discarded", "other-order", "no-clamp"} <= slips_seen, slips_seen)

    def test_a_colour_3_off_is_wrong(self):
        self.open()
        for exercise in (e for e in self.exercises if e["kind"] in ("colour", "depth-write")):
            for channel in range(3):
                off = list(exercise["answer"])
                off[channel] += 3 if off[channel] <= 252 else -3
                verdict = self.answer(exercise, off)
                self.assertEqual(verdict.get_attribute("data-verdict"), "wrong", f"{exercise['id']} {off}")

    def test_a_shown_solution_counts_as_not_solved(self):
        self.open()
        total = len(self.exercises)
        for exercise in self.exercises:
            form = self.form(exercise)
            button = form.find_element(By.CSS_SELECTOR, ".show-solution")
            self.focus(button)
            self.keys(Keys.SPACE)
            solution = form.find_element(By.CSS_SELECTOR, ".solution")
            WebDriverWait(self.driver, 5).until(lambda d: solution.is_displayed())
            for line in exercise["solution"]:
                self.assertIn(line, solution.text)
            verdict = self.answer(exercise, exercise["answer"])
            self.assertEqual(verdict.get_attribute("data-verdict"), "right")
            self.assertEqual(self.score(), f"0 / {total}", exercise["id"])


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
