#!/usr/bin/env python3
"""Whether the quiz's question bank gives answers away to a player who knows nothing.

Two ways are looked for:

- By length. A player can always pick the longest choice, or the shortest, or the middle one.
  Over the bank none of these may do better than a blind guess, which is right in one question
  of three: picking the longest must score no more than a guess, and no pick by length more than
  one answer above it. A tie is settled by a fair toss among the tied choices. Lengths are
  characters of the choice without its "A : " lead.
- By another question. A question that offers, as a wrong choice, the right answer of another
  (the same words, a leading "a", "an", "the" or "about" aside) tells a player who has met the
  other question which choice to strike out, and the other way round.

    python3 tools/trivia/giveaways.py [--check] [BANK]

BANK defaults to ressources/trivia/questions.json. The figures are printed; --check exits 1 when
the bank gives answers away either way.
"""

import json
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BANK = os.path.join(ROOT, "ressources", "trivia", "questions.json")
LETTERS = "abc"
LEAD = len("A : ")
RANKS = ("shortest", "middle", "longest")


def choices(entry):
    """The three choices of a bank entry and the position of the right one."""
    lines = entry["txt"].split("\n")
    return [line[LEAD:] for line in lines[1:4]], LETTERS.index(entry["ans"])


def rank_chances(lengths):
    """For each choice, the chance that it comes first (shortest), second and third (longest)
    when the choices are put in order of length, tied ones in a fair random order."""
    out = []
    for n in lengths:
        below = sum(1 for m in lengths if m < n)
        same = lengths.count(n)
        out.append([1.0 / same if below <= k < below + same else 0.0 for k in range(3)])
    return out


def length_figures(bank):
    """How often the right choice is strictly the longest and strictly the shortest, and what
    picking the shortest, the middle and the longest choice scores over the bank."""
    longest = shortest = 0
    scores = dict.fromkeys(RANKS, 0.0)
    for entry in bank:
        texts, right = choices(entry)
        lengths = [len(t) for t in texts]
        others = lengths[:right] + lengths[right + 1:]
        longest += lengths[right] > max(others)
        shortest += lengths[right] < min(others)
        for name, chance in zip(RANKS, rank_chances(lengths)[right]):
            scores[name] += chance
    return longest, shortest, scores


def plain(choice):
    return re.sub(r"^(a|an|the|about) ", "", choice.strip().lower())


def crossings(bank):
    """(question, other) pairs where `question` offers the right answer of `other` as a wrong
    choice, with that answer."""
    answers = {}
    for i, entry in enumerate(bank):
        texts, right = choices(entry)
        answers.setdefault(plain(texts[right]), []).append(i)
    found = []
    for i, entry in enumerate(bank):
        texts, right = choices(entry)
        for k, text in enumerate(texts):
            if k == right:
                continue
            found += [(i, other, text) for other in answers.get(plain(text), []) if other != i]
    return found


def report(bank):
    """The findings as lines of text, and whether the bank gives nothing away."""
    guess = len(bank) / 3.0
    longest, shortest, scores = length_figures(bank)
    lines = ["%d questions; a blind guess scores %.1f" % (len(bank), guess),
             "the right answer is strictly the longest choice in %d, strictly the shortest in %d"
             % (longest, shortest)]
    lines += ["picking the %s choice scores %.1f" % (name, scores[name]) for name in RANKS]
    fair = scores["longest"] <= guess and all(s <= guess + 1 for s in scores.values())
    if not fair:
        lines.append("the choices' lengths give answers away: a pick by length beats a guess")
    found = crossings(bank)
    lines += ["question %d offers \"%s\", the answer of question %d" % (i, text, other)
              for i, other, text in found]
    return lines, fair and not found


def main(argv):
    args = [a for a in argv[1:] if a != "--check"]
    with open(args[0] if args else BANK, encoding="utf-8") as f:
        bank = json.load(f)["questions"]
    lines, sound = report(bank)
    print("\n".join(lines))
    return 1 if "--check" in argv and not sound else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
