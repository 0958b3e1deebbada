"""How Taiwan and Hong Kong write a text that OpenCC has converted: full-width punctuation between
Chinese characters, and each region's words from glossary.tsv. The checks of every Traditional
text (core/tests/opencc_check.py, tests/package/traditional_check.py) compare with this."""
import pathlib
import re

GLOSSARY = pathlib.Path(__file__).with_name("glossary.tsv")
REGIONS = ("taiwan", "hong_kong")


def glossary():
    """{region: [(OpenCC's word, the region's word)]} from glossary.tsv."""
    words = {region: [] for region in REGIONS}
    for number, line in enumerate(GLOSSARY.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4 or fields[0] not in REGIONS + ("both",) or not fields[3].strip():
            raise ValueError(f"{GLOSSARY}:{number}: want region, word, the region's word and why")
        for region in REGIONS if fields[0] == "both" else (fields[0],):
            words[region].append((fields[1], fields[2]))
    return words


def punctuated(text):
    """A colon after Chinese becomes the full-width one with no space after it; a space between
    two Chinese characters becomes the full-width space; a button's name is quoted 「so」."""
    text = re.sub(r"\[([\u2e80-\U0010ffff]+)\]", "\u300c\\1\u300d", text)
    text = re.sub(r"(?<=[\u2e80-\U0010ffff]):[ ]*", "\uff1a", text)
    return re.sub(r"(?<=[\u2e80-\U0010ffff]) (?=[\u2e80-\U0010ffff])", "\u3000", text)


def written(converted, region, words=None):
    """OpenCC's conversion as the region writes it."""
    text = punctuated(converted)
    for word, regional in (words or glossary())[region]:
        text = text.replace(word, regional)
    return text


def faults(text, region, words=None):
    """What in a Traditional text the region does not write: Mainland words and ASCII punctuation
    between Chinese characters."""
    found = [f"{word!r} where {region} writes {regional!r}"
             for word, regional in (words or glossary())[region] if word in text]
    if punctuated(text) != text:
        found.append("ASCII punctuation around Chinese, where both regions write full-width")
    return found
