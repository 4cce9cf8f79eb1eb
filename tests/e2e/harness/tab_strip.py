"""Finding the tab heads in a screenshot: each caption is a run of ink on the strip's rows,
and captions stand apart by more than their characters do."""

ROW_HEIGHT = 20
STRIP_ROWS = 2
CHARACTER_GAP = 3  # widest blank inside one caption, in pixels
SMALLEST_CAPTION = 20  # a caption of four characters is far wider; a frame line is narrower


def is_ink(rgb, background):
    return sum(abs(a - b) for a, b in zip(rgb, background)) > 150


def caption_spans(image, row, background):
    """(left, right) of every caption on one row of the strip, left to right."""
    top = row * ROW_HEIGHT + 3
    # A head's edge is a line over the whole row; a caption's strokes are shorter.
    def caption_ink(x):
        inked = [is_ink(image.pixel(x, y), background) for y in range(top, top + 14)]
        return any(inked) and not all(inked)
    columns = [caption_ink(x) for x in range(image.width)]
    spans, start, blank = [], None, 0
    for x, inked in enumerate(columns + [False] * (CHARACTER_GAP + 1)):
        if inked:
            if start is None:
                start = x
            blank = 0
        elif start is not None:
            blank += 1
            if blank > CHARACTER_GAP:
                spans.append((start, x - blank + 1))
                start = None
    return [s for s in spans if s[1] - s[0] >= SMALLEST_CAPTION]


def heads(image, background):
    """Client points of the tab heads in tab order, rows from the top, with the span of ink
    each was found from: [(x, y, left, right)]."""
    found = []
    for row in range(STRIP_ROWS):
        for left, right in caption_spans(image, row, background):
            found.append(((left + right) // 2, row * ROW_HEIGHT + ROW_HEIGHT // 2, left, right))
    return found
