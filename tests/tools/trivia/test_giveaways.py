"""The bank's giveaway check: what picking by length scores, ties included, and which choices
give away another question's answer."""

import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "trivia"))

import giveaways  # noqa: E402


def entry(a, b, c, ans, question="Which one?"):
    return {"txt": "%s \nA : %s\nB : %s\nC : %s" % (question, a, b, c), "ans": ans}


class ByLength(unittest.TestCase):
    def test_what_each_pick_scores_with_ties_tossed_for(self):
        # (choices, right letter) -> what picking the shortest, middle and longest scores
        cases = [
            (("ab", "abcd", "abc"), "b", (0, 0, 1)),
            (("ab", "abcd", "abc"), "a", (1, 0, 0)),
            (("abc", "abc", "a"), "a", (0, 0.5, 0.5)),
            (("ab", "a", "ab"), "b", (1, 0, 0)),
            (("abc", "def", "ghi"), "c", (1 / 3.0, 1 / 3.0, 1 / 3.0)),
        ]
        for texts, ans, want in cases:
            with self.subTest(texts=texts, ans=ans):
                _, _, scores = giveaways.length_figures([entry(*texts, ans)])
                for name, value in zip(giveaways.RANKS, want):
                    self.assertAlmostEqual(scores[name], value)

    def test_a_bank_whose_longest_choice_wins_is_refused_and_a_balanced_one_passes(self):
        rotating = [entry("x", "yy", "zzz", "a"), entry("p", "qq", "rrr", "b"),
                    entry("s", "tt", "uuu", "c")]
        self.assertTrue(giveaways.report(rotating)[1])
        longest = rotating[:2] + [entry("s", "tt", "uuu", "c"), entry("v", "ww", "xxx", "c")]
        lines, sound = giveaways.report(longest)
        self.assertFalse(sound)
        self.assertIn("picking the longest choice scores 2.0", lines)


class ByAnotherQuestion(unittest.TestCase):
    def test_a_wrong_choice_that_is_another_answer_is_named_once_per_pair(self):
        bank = [entry("a ewe", "a sow", "a mare", "a", "A female sheep?"),
                entry("the sow", "a doe", "a hen", "a", "A female pig?"),
                entry("a calf", "a kid", "a lamb", "c", "A young sheep?")]
        self.assertEqual(giveaways.crossings(bank), [(0, 1, "a sow")])

    def test_the_same_answer_twice_and_the_same_wrong_choice_twice_give_nothing_away(self):
        bank = [entry("Scotland", "Wales", "France", "a"),
                entry("Iceland", "France", "Scotland", "c")]
        self.assertEqual(giveaways.crossings(bank), [])


if __name__ == "__main__":
    unittest.main()
