#!/usr/bin/python3
"""The lesson page's progress, its SCORM 1.2 record and its one line for failures, in headless Chromium.

Environment: MORVENTA_SNAPSHOT, the tool (as for test_lesson.py).
"""
import json
import os
import re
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
from test_lesson import browser, make_lesson  # noqa: E402

SCRATCH = tempfile.mkdtemp(prefix="progress-test-")
SUSPEND_LIMIT = 4096  # characters of cmi.suspend_data that SCORM 1.2 keeps
RESPONSE_LIMIT = 255  # of cmi.interactions.n.student_response

# A learning platform's SCORM 1.2 object as the page finds it in its window: it keeps the values it
# is given, starting from those of an earlier launch, and every call made to it.
PLATFORM = """
window.API = { calls: [], values: %(values)s, suspendLengths: [],
  LMSInitialize() { this.calls.push('init'); return %(initialize)s; },
  LMSGetLastError() { return '%(error)s'; },
  LMSGetValue(name) {
    this.calls.push('get ' + name);
    if (name === 'cmi.interactions._count') {
      const seen = new Set(Object.keys(this.values).map(n => n.match(/^cmi\\.interactions\\.(\\d+)\\./)).filter(m => m).map(m => m[1]));
      return String(seen.size);
    }
    return this.values[name] === undefined ? '' : this.values[name]; },
  LMSSetValue(name, value) {
    this.calls.push('set ' + name);
    if (name === 'cmi.suspend_data') this.suspendLengths.push(value.length);
    this.values[name] = value; return 'true'; },
  LMSCommit() { this.calls.push('commit'); return 'true'; },
  LMSFinish() { this.calls.push('finish'); return 'true'; } };
"""


class Progress(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lesson = make_lesson(os.path.join(SCRATCH, "lesson"))
        # Another seed: other pixels, the same exercise ids.
        cls.other = make_lesson(os.path.join(SCRATCH, "other"), "--seed", "2")
        cls.downloads = os.path.join(SCRATCH, "downloads")
        os.mkdir(cls.downloads)
        cls.driver = browser()
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.scripts = []
        # Each test starts without progress in the browser.
        self.driver.get("file://" + os.path.join(self.lesson, "index.html"))
        self.driver.execute_script("localStorage.clear()")

    def tearDown(self):
        for identifier in self.scripts:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})

    def before_load(self, source):
        done = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        self.scripts.append(done["identifier"])

    def platform(self, values=None, initialize="'true'", error="0"):
        self.before_load(PLATFORM % {"values": json.dumps(values or {}), "initialize": initialize, "error": error})

    def open(self, folder):
        self.driver.get("file://" + os.path.join(folder, "index.html"))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return window.MorventaLesson && MorventaLesson.views.length") == 5)
        WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.ID, "save-result"))
        return self.driver

    def forms(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")

    def typed(self):
        """The exercises answered by a colour typed into three fields, in page order."""
        return self.driver.find_elements(By.CSS_SELECTOR, "form.exercise[data-kind=colour], form.exercise[data-kind=depth-write]")

    def total(self):
        """The page's exercise count: its forms, each with the data exercises-data.js hands over."""
        forms = self.forms()
        self.assertEqual(self.driver.execute_script("return MorventaExercises.data.size"), len(forms))
        self.assertGreater(len(forms), 0)
        return len(forms)

    def exercise(self, form):
        return self.driver.execute_script("return MorventaExercises.data.get(arguments[0])", form.get_attribute("data-id"))

    def score(self):
        return self.driver.find_element(By.ID, "score").text

    def problems(self):
        return [line.text for line in self.driver.find_elements(By.CSS_SELECTOR, "main > p.page-problem[role=alert]")]

    # Typed and sent with Enter; 20 off in red is wrong, whatever the colour. Returns the answer as
    # the page keeps it, "(R, G, B)".
    def answer(self, form, right=True):
        colour = list(self.exercise(form)["answer"])
        if not right:
            colour[0] = colour[0] + 20 if colour[0] < 128 else colour[0] - 20
        for name, value in zip("rgb", colour):
            field = form.find_element(By.NAME, name)
            field.clear()
            field.send_keys(str(value))
        form.find_element(By.NAME, "b").send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(
            lambda d: form.find_element(By.CSS_SELECTOR, ".verdict").get_attribute("data-verdict"))
        return "({}, {}, {})".format(*colour)

    def fields(self, form):
        values = [form.find_element(By.NAME, name).get_attribute("value") for name in "rgb"]
        return "({}, {}, {})".format(*values) if any(values) else ""

    def test_a_reload_keeps_the_progress_and_two_lessons_do_not_mix(self):
        self.open(self.lesson)
        total = self.total()
        self.assertEqual(self.score(), f"0 / {total}")
        first = self.answer(self.typed()[0])
        second = self.answer(self.typed()[1], right=False)
        self.assertEqual(self.score(), f"1 / {total}")
        self.driver.refresh()
        self.open(self.lesson)
        self.assertEqual(self.score(), f"1 / {total}")
        forms = self.typed()
        self.assertEqual((self.fields(forms[0]), self.fields(forms[1])), (first, second))
        WebDriverWait(self.driver, 10).until(
            lambda d: forms[1].find_element(By.CSS_SELECTOR, ".verdict").get_attribute("data-verdict") == "wrong")
        self.assertEqual(forms[0].find_element(By.CSS_SELECTOR, ".verdict").get_attribute("data-verdict"), "right")
        self.assertEqual(self.fields(forms[2]), "")
        # The other lesson has exercises of the same ids with other answers: it starts afresh and keeps its own.
        self.open(self.other)
        self.assertEqual(self.score(), f"0 / {self.total()}")
        self.assertEqual(self.fields(self.typed()[0]), "")
        self.answer(self.typed()[2])
        self.answer(self.typed()[3])
        self.assertEqual(self.score(), f"2 / {self.total()}")
        self.open(self.lesson)
        self.assertEqual(self.score(), f"1 / {total}")
        self.assertEqual(self.fields(self.typed()[2]), "")
        keys = self.driver.execute_script("return Object.keys(localStorage).filter(k => k.startsWith('morventa:'))")
        self.assertEqual(len(keys), 2, keys)

    def submit(self, form):
        form.find_element(By.CSS_SELECTOR, "button[type=submit]").send_keys(Keys.ENTER)
        return form.find_element(By.CSS_SELECTOR, ".verdict")

    def shown_answer(self, form):
        """What the form's own controls show: typed colour, ticked boxes, chosen order, the steps' order."""
        kind = form.get_attribute("data-kind")
        if kind in ("colour", "depth-write"):
            return self.fields(form)
        if kind == "depth":
            return [int(box.get_attribute("value")) for box in form.find_elements(By.NAME, "pass") if box.is_selected()]
        if kind == "order":
            return [radio.get_attribute("value") for radio in form.find_elements(By.NAME, "order") if radio.is_selected()]
        return [item.get_attribute("data-item") for item in form.find_elements(By.CSS_SELECTOR, "ol.recipe > li")]

    def test_a_reload_puts_each_answer_back_in_its_form_with_its_verdict_and_hints(self):
        self.open(self.lesson)
        total = self.total()
        first = {kind: self.driver.find_element(By.CSS_SELECTOR, f"form.exercise[data-kind={kind}]")
                 for kind in ("colour", "depth-write", "depth", "order", "recipe")}
        # colour: right; depth-write: wrong twice, the second general hint or a slip's; depth: right by its
        # boxes; order: the other order, wrong; recipe: the solution shown, nothing answered.
        self.answer(first["colour"])
        self.answer(first["depth-write"], right=False)
        wrong = self.answer(first["depth-write"], right=False)
        depth = self.exercise(first["depth"])["answer"]
        self.driver.execute_script(
            "for (const box of arguments[0].querySelectorAll('input[name=pass]')) box.checked = arguments[1].includes(Number(box.value));",
            first["depth"], depth)
        self.submit(first["depth"])
        order = next(radio for radio in first["order"].find_elements(By.NAME, "order")
                     if radio.get_attribute("value") != self.exercise(first["order"])["answer"])
        order_value = order.get_attribute("value")
        self.driver.execute_script("arguments[0].checked = true", order)
        self.submit(first["order"])
        recipe = self.shown_answer(first["recipe"])
        first["recipe"].find_element(By.CSS_SELECTOR, ".show-solution").send_keys(Keys.ENTER)
        before = {kind: (form.find_element(By.CSS_SELECTOR, ".verdict").get_attribute("data-verdict"),
                         form.find_element(By.CSS_SELECTOR, ".verdict").get_attribute("data-hint"),
                         form.find_element(By.CSS_SELECTOR, ".verdict").text)
                  for kind, form in first.items()}
        self.assertEqual({kind: verdict[0] for kind, verdict in before.items()},
                         {"colour": "right", "depth-write": "wrong", "depth": "right", "order": "wrong", "recipe": "shown"})

        self.driver.refresh()
        self.open(self.lesson)
        self.assertEqual(self.score(), f"2 / {total}")
        again = {kind: self.driver.find_element(By.CSS_SELECTOR, f"form.exercise[data-kind={kind}]") for kind in first}
        self.assertEqual({kind: self.shown_answer(form) for kind, form in again.items()},
                         {"colour": "({}, {}, {})".format(*self.exercise(again["colour"])["answer"]), "depth-write": wrong,
                          "depth": depth, "order": [order_value], "recipe": recipe})
        for kind, form in again.items():
            verdict = form.find_element(By.CSS_SELECTOR, ".verdict")
            self.assertEqual((verdict.get_attribute("data-verdict"), verdict.get_attribute("data-hint"), verdict.text),
                             before[kind], kind)
        self.assertTrue(again["recipe"].find_element(By.CSS_SELECTOR, ".solution").is_displayed())
        self.assertFalse(again["colour"].find_element(By.CSS_SELECTOR, ".solution").is_displayed())
        records = {e["id"]: e for e in self.driver.execute_script("return MorventaProgress.result()")["exercises"]}
        record = lambda kind: records[again[kind].get_attribute("data-id")]
        self.assertEqual((record("depth-write")["hints"], record("recipe")["shown"], record("order")["hints"]), (2, True, 1))
        # The hints go on counting from the restored record.
        self.answer(again["depth-write"], right=False)
        records = {e["id"]: e for e in self.driver.execute_script("return MorventaProgress.result()")["exercises"]}
        self.assertEqual(record("depth-write")["hints"], 3)

    def test_a_solution_looked_at_after_solving_keeps_the_credit(self):
        self.open(self.lesson)
        total = self.total()
        form = self.typed()[0]
        self.answer(form)
        self.assertEqual(self.score(), f"1 / {total}")
        form.find_element(By.CSS_SELECTOR, ".show-solution").send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: form.find_element(By.CSS_SELECTOR, ".solution").is_displayed())
        texts = json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))
        self.assertEqual(self.score(), f"1 / {total}")
        self.assertEqual(form.find_element(By.CSS_SELECTOR, ".verdict").text, texts["exerciseShownEarned"])
        identity = form.get_attribute("data-id")
        record = lambda: next(e for e in self.driver.execute_script("return MorventaProgress.result()")["exercises"]
                              if e["id"] == identity)
        # The record says the solution was looked at, and that it was solved before.
        self.assertEqual((record()["right"], record()["shown"], record()["earned"]), (True, True, True))
        self.driver.refresh()
        self.open(self.lesson)
        self.assertEqual(self.score(), f"1 / {total}")
        self.assertEqual((record()["shown"], record()["earned"]), (True, True))
        # Looked at first and answered after, it still does not count.
        second = self.typed()[1]
        second.find_element(By.CSS_SELECTOR, ".show-solution").send_keys(Keys.ENTER)
        self.answer(second)
        self.assertEqual(self.score(), f"1 / {total}")

    def arrange_without_checking(self):
        """Each kind's form given an answer and left unchecked; what the forms then show."""
        forms = {kind: self.driver.find_element(By.CSS_SELECTOR, f"form.exercise[data-kind={kind}]")
                 for kind in ("colour", "depth", "order", "recipe")}
        # Two of three fields typed, as a student stopping halfway.
        forms["colour"].find_element(By.NAME, "r").send_keys("17")
        forms["colour"].find_element(By.NAME, "g").send_keys("203")
        forms["depth"].find_elements(By.NAME, "pass")[-1].click()
        forms["order"].find_elements(By.NAME, "order")[-1].click()
        for _ in range(2):
            forms["recipe"].find_elements(By.CSS_SELECTOR, "ol.recipe > li button.up")[-1].click()
        shown = {kind: self.shown_answer(form) for kind, form in forms.items()}
        self.assertEqual(shown["colour"], "(17, 203, )")
        return shown

    def test_a_reload_brings_back_answers_given_but_not_checked(self):
        self.open(self.lesson)
        before = self.arrange_without_checking()
        self.driver.refresh()
        self.open(self.lesson)
        forms = {kind: self.driver.find_element(By.CSS_SELECTOR, f"form.exercise[data-kind={kind}]") for kind in before}
        self.assertEqual({kind: self.shown_answer(form) for kind, form in forms.items()}, before)
        for kind, form in forms.items():
            self.assertEqual(form.find_element(By.CSS_SELECTOR, ".verdict").text, "", kind)
        self.assertEqual(self.score(), f"0 / {self.total()}")
        # Under a platform the next launch gets them from suspend_data.
        self.platform()
        self.open(self.lesson)
        launched = self.arrange_without_checking()
        values = self.driver.execute_script("return window.API.values")
        self.tearDown()
        self.scripts = []
        self.platform(dict(values, **{"cmi.core.entry": "resume"}))
        self.open(self.lesson)
        forms = {kind: self.driver.find_element(By.CSS_SELECTOR, f"form.exercise[data-kind={kind}]") for kind in before}
        self.assertEqual({kind: self.shown_answer(form) for kind, form in forms.items()}, launched)

    def test_a_browser_that_keeps_nothing_gets_one_line_and_the_exercises_still_count(self):
        self.before_load("Object.defineProperty(window, 'localStorage', { get() {"
                         " throw new DOMException('The page may not keep data', 'SecurityError'); } });")
        self.open(self.lesson)
        self.answer(self.typed()[0])
        self.answer(self.typed()[1], right=False)
        self.assertEqual(self.score(), f"1 / {self.total()}")
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        texts = json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))
        self.assertEqual(problems[0], texts["progressNoStorage"])

    def test_the_downloaded_file_lists_every_exercise(self):
        self.open(self.lesson)
        total = self.total()
        forms = self.forms()
        ids = [form.get_attribute("data-id") for form in forms]
        kinds = [form.get_attribute("data-kind") for form in forms]
        typed = self.typed()
        right = self.answer(typed[1])
        wrong = self.answer(typed[3], right=False)
        answered = {ids.index(typed[1].get_attribute("data-id")): (right, True),
                    ids.index(typed[3].get_attribute("data-id")): (wrong, False)}
        target = os.path.join(self.downloads, "morventa-ergebnis.json")
        if os.path.exists(target):
            os.remove(target)
        # By keyboard: the button takes Enter.
        self.driver.find_element(By.ID, "save-result").send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(target) and os.path.getsize(target) > 0)
        with open(target, encoding="utf-8") as file:
            saved = json.load(file)
        # The page says what it saved: the file, the count solved of all, the count answered.
        texts = json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))
        said = self.driver.find_element(By.ID, "save-status").text
        pattern = re.escape(texts["progressSaved"]).replace("%1", "morventa-ergebnis\\.json").replace("%2", r"\d\d:\d\d")
        self.assertRegex(said, "^" + pattern.replace("%3", "1").replace("%4", str(total)).replace("%5", "2") + "$")
        self.assertEqual([exercise["id"] for exercise in saved["exercises"]], ids)
        self.assertEqual(len(ids), total)
        self.assertEqual((saved["solved"], saved["total"], saved["completed"]), (1, total, False))
        for number, exercise in enumerate(saved["exercises"]):
            self.assertEqual(set(exercise), {"id", "kind", "answer", "right", "hints", "shown", "earned", "draft"})
            self.assertEqual(exercise["kind"], kinds[number])
            # A wrong answer gets its hint, and the record counts it.
            expected = answered.get(number, ("", False))
            hints = 1 if expected[0] and not expected[1] else 0
            self.assertEqual((exercise["answer"], exercise["right"], exercise["hints"], exercise["shown"]),
                             (*expected, hints, False), exercise["id"])

    def launch_and_answer(self):
        """A first launch under a platform: exercise 1 right, exercise 2 wrong; the platform's values after it."""
        self.platform()
        self.open(self.lesson)
        values = lambda: self.driver.execute_script("return window.API.values")
        self.assertEqual(values()["cmi.core.lesson_status"], "incomplete")
        right = self.answer(self.typed()[0])
        wrong = self.answer(self.typed()[1], right=False)
        WebDriverWait(self.driver, 10).until(lambda d: "cmi.interactions.1.result" in values())
        return values(), right, wrong

    def test_scorm_a_second_launch_resumes_the_record(self):
        earlier, right, wrong = self.launch_and_answer()
        total = self.total()
        first = self.typed()[0].get_attribute("data-id")
        second = self.typed()[1].get_attribute("data-id")
        self.assertEqual({key: earlier[f"cmi.interactions.0.{key}"] for key in ("id", "type", "student_response", "result")},
                         {"id": first, "type": "fill-in", "student_response": right, "result": "correct"})
        self.assertEqual((earlier["cmi.interactions.1.id"], earlier["cmi.interactions.1.student_response"],
                          earlier["cmi.interactions.1.result"]), (second, wrong, "wrong"))
        self.assertEqual(earlier["cmi.core.score.raw"], str(round(100 * 1 / total)))
        self.assertEqual((earlier["cmi.core.score.min"], earlier["cmi.core.score.max"]), ("0", "100"))
        self.assertLessEqual(len(earlier["cmi.suspend_data"]), SUSPEND_LIMIT)
        self.tearDown()
        self.scripts = []

        self.platform(dict(earlier, **{"cmi.core.entry": "resume", "cmi.core.lesson_mode": "normal"}))
        self.open(self.lesson)
        self.assertEqual(self.score(), f"1 / {total}")
        forms = self.typed()
        self.assertEqual((self.fields(forms[0]), self.fields(forms[1])), (right, wrong))
        values = self.driver.execute_script("return window.API.values")
        self.assertEqual(values["cmi.core.score.raw"], str(round(100 * 1 / total)))
        self.assertEqual(values["cmi.core.lesson_status"], "incomplete")
        self.assertIn('"' + right + '"', values["cmi.suspend_data"], "the record is kept, not erased")
        # The journal goes on after the earlier launch's entries.
        self.answer(forms[2])
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return window.API.values['cmi.interactions.2.result']") == "correct")
        self.assertEqual(self.driver.execute_script("return window.API.values['cmi.interactions.0.id']"), first)
        self.assertEqual(self.score(), f"2 / {total}")
        calls = self.driver.execute_script("return window.API.calls")
        self.assertEqual(calls[0], "init")
        self.driver.execute_script("window.dispatchEvent(new PageTransitionEvent('pagehide'))")
        self.assertEqual(self.driver.execute_script("return window.API.calls.slice(-2)"), ["commit", "finish"])
        self.assertRegex(self.driver.execute_script("return window.API.values['cmi.core.session_time']"), r"^\d\d:[0-5]\d:[0-5]\d$")
        # Nothing of a platform's launch goes to the browser's own store.
        self.assertEqual(self.driver.execute_script("return Object.keys(localStorage).length"), 0)

    def test_scorm_a_record_of_the_earlier_form_is_resumed(self):
        """A launch's record written before the credit and unchecked answers were kept: right + 2 ·
        shown + 4 · hints, without its form's number."""
        earlier, right, wrong = self.launch_and_answer()
        record = json.loads(earlier["cmi.suspend_data"])
        self.assertEqual(record["v"], 2)
        old = [entry if entry == 0 else [(entry[0] & 3) + 4 * (entry[0] >> 3), *entry[1:2]] for entry in record["e"]]
        self.tearDown()
        self.scripts = []
        self.platform(dict(earlier, **{"cmi.suspend_data": json.dumps({"k": record["k"], "e": old}), "cmi.core.entry": "resume"}))
        self.open(self.lesson)
        total = self.total()
        self.assertEqual(self.score(), f"1 / {total}")
        forms = self.typed()
        self.assertEqual((self.fields(forms[0]), self.fields(forms[1])), (right, wrong))
        records = {e["id"]: e for e in self.driver.execute_script("return MorventaProgress.result()")["exercises"]}
        self.assertEqual(records[forms[1].get_attribute("data-id")]["hints"], 1)
        self.assertEqual(self.problems(), [])

    def test_scorm_review_shows_the_record_and_writes_nothing(self):
        earlier, right, _ = self.launch_and_answer()
        self.tearDown()
        self.scripts = []
        self.platform(dict(earlier, **{"cmi.core.lesson_mode": "review"}))
        self.open(self.lesson)
        self.assertEqual(self.score(), f"1 / {self.total()}")
        form = self.typed()[0]
        self.assertEqual(self.fields(form), right)
        self.assertFalse(form.find_element(By.NAME, "r").is_enabled())
        # A change the page did not prevent would still not be written.
        self.driver.execute_script("MorventaProgress.record(arguments[0], {answer: '1,2,3', right: false, hints: 0, shown: false})",
                                   form.get_attribute("data-id"))
        self.driver.execute_script("window.dispatchEvent(new PageTransitionEvent('pagehide'))")
        calls = self.driver.execute_script("return window.API.calls")
        self.assertEqual([call for call in calls if not call.startswith("get ")], ["init", "finish"])
        self.assertEqual(self.driver.execute_script("return window.API.values"), dict(earlier, **{"cmi.core.lesson_mode": "review"}))

    def test_scorm_a_failing_initialize_shows_one_line_and_keeps_progress_in_the_browser(self):
        # A platform that says no, and one whose script throws.
        for initialize, error in (("'false'", "101"), ("(() => { throw new Error('down'); })()", "301")):
            with self.subTest(initialize=initialize):
                self.driver.execute_script("localStorage.clear()")
                self.platform(initialize=initialize, error=error)
                self.open(self.lesson)
                problems = self.problems()
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(error, problems[0])
                self.answer(self.typed()[0])
                self.assertEqual(self.score(), f"1 / {self.total()}")
                calls = self.driver.execute_script("return window.API.calls")
                self.assertEqual(calls, ["init"])
                self.driver.refresh()
                self.open(self.lesson)
                self.assertEqual(self.score(), f"1 / {self.total()}")
                self.tearDown()
                self.scripts = []

    def test_scorm_a_lesson_completed_before_stays_completed(self):
        # A platform that kept the status but not the record (another package, or data it dropped).
        self.platform({"cmi.core.lesson_status": "completed", "cmi.core.entry": "resume"})
        self.open(self.lesson)
        self.answer(self.typed()[0], right=False)
        values = self.driver.execute_script("return window.API.values")
        self.assertEqual(values["cmi.core.lesson_status"], "completed")
        self.assertEqual(values["cmi.interactions.0.result"], "wrong")

    def test_scorm_suspend_data_stays_within_its_limit(self):
        self.platform()
        self.open(self.lesson)
        total = self.total()
        ids = [form.get_attribute("data-id") for form in self.forms()]
        # Answers far longer than any exercise asks for, every one right with hints.
        for number, identifier in enumerate(ids):
            self.driver.execute_script(
                "MorventaProgress.record(arguments[0], {answer: arguments[1], right: true, hints: arguments[2], shown: false})",
                identifier, "ä~|\"," * 300 + str(number), number % 4)
        values = self.driver.execute_script("return window.API.values")
        lengths = self.driver.execute_script("return window.API.suspendLengths")
        self.assertEqual(len(lengths), 1 + total)
        self.assertLessEqual(max(lengths), SUSPEND_LIMIT)
        for n in range(total):
            self.assertLessEqual(len(values[f"cmi.interactions.{n}.student_response"]), RESPONSE_LIMIT)
        self.assertEqual(values["cmi.core.lesson_status"], "completed")
        self.assertEqual(values["cmi.core.score.raw"], "100")
        # What fitted comes back whole: every exercise right, with its hints.
        self.tearDown()
        self.scripts = []
        self.platform(values)
        self.open(self.lesson)
        self.assertEqual(self.score(), f"{total} / {total}")
        saved = self.driver.execute_script("return MorventaProgress.result()")
        self.assertEqual([exercise["hints"] for exercise in saved["exercises"]], [n % 4 for n in range(total)])


class Problems(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lesson = make_lesson(os.path.join(SCRATCH, "problems"))
        cls.driver = browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.scripts = []

    def tearDown(self):
        for identifier in self.scripts:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})

    def open(self, before=None):
        if before is not None:
            done = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
            self.scripts.append(done["identifier"])
        self.driver.get("file://" + os.path.join(self.lesson, "index.html"))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return window.MorventaLesson && MorventaLesson.views.length") == 5)

    def problems(self):
        return [line.text for line in self.driver.find_elements(By.CSS_SELECTOR, "main > p.page-problem[role=alert]")]

    def test_without_decompression_the_page_says_so_once_and_goes_on(self):
        self.open("delete window.DecompressionStream;")
        self.assertEqual(self.problems(), [])
        explorer = self.driver.find_element(By.CSS_SELECTOR, ".explorer")
        explorer.find_element(By.CSS_SELECTOR, ".frame").send_keys(Keys.ARROW_RIGHT)
        output = explorer.find_element(By.CSS_SELECTOR, ".pixel-history")
        loading = json.loads(self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-texts"))["loading"]
        WebDriverWait(self.driver, 10).until(lambda d: output.text and output.text != loading)
        self.assertEqual(len(self.problems()), 1, self.problems())
        self.assertIn("DecompressionStream", self.problems()[0])
        # Every exercise answers Prüfen with a line, none stays silent.
        forms = self.driver.find_elements(By.CSS_SELECTOR, "form.exercise")
        for form in forms:
            if form.get_attribute("data-kind") in ("colour", "depth-write"):
                for name in "rgb":
                    form.find_element(By.NAME, name).send_keys("1")
            form.find_element(By.CSS_SELECTOR, "button[type=submit]").send_keys(Keys.ENTER)
            verdict = form.find_element(By.CSS_SELECTOR, ".verdict")
            WebDriverWait(self.driver, 10).until(lambda d: verdict.text)
        self.assertEqual(len(self.problems()), 1, self.problems())
        # What needs no history works as before.
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, ".calc-output").get_attribute("data-stored"))
        self.assertEqual(self.driver.find_element(By.ID, "score").text, f"0 / {len(forms)}")

    def test_a_script_failing_shows_its_message_in_one_line(self):
        self.open()
        self.assertEqual(self.problems(), [])
        # The calculator's own script fails as it works out a blend, on a key typed into it.
        self.driver.execute_script("window.kept = MorventaBlend.fragmentArithmetic; MorventaBlend.fragmentArithmetic = null;")
        self.driver.find_element(By.CSS_SELECTOR, ".calculator [name=alpha]").send_keys("1")
        WebDriverWait(self.driver, 10).until(lambda d: self.problems())
        self.assertEqual(len(self.problems()), 1)
        self.assertIn("fragmentArithmetic", self.problems()[0])
        # Of a script the browser does not let it read, the page says what it can.
        self.driver.execute_script("setTimeout(() => { throw new Error('probe two'); });")
        self.driver.execute_script("Promise.reject(new Error('probe two'));")
        self.driver.execute_script("MorventaProblems.show('probe three');")
        self.assertEqual(len(self.problems()), 1)
        # The page goes on: the explorer still shows a history.
        self.driver.execute_script("MorventaBlend.fragmentArithmetic = window.kept;")
        self.driver.find_element(By.CSS_SELECTOR, ".explorer .frame").send_keys(Keys.ARROW_RIGHT)
        WebDriverWait(self.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, ".pixel-history table"))

    def test_a_failure_before_the_page_is_there_waits_for_it(self):
        # blend-model.js, in the page's head, fails as it hands over its model (which is kept).
        self.open("Object.defineProperty(window, 'MorventaBlend', { configurable: true, get() { return this.kept; },"
                  " set(model) { this.kept = model; throw new Error('probe early'); } });")
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("probe early", problems[0])
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('main').firstElementChild.className"), "page-problem")


if __name__ == "__main__":
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
        shutil.rmtree(test_lesson.SCRATCH, ignore_errors=True)
