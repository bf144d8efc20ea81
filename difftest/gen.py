"""Random, terminating fixed-form programs for the differential test (see difftest/run).

A program is a tree of nodes (loops, statements, include files) that is drawn once from a seed
and then rendered to source text. Every layout choice of a node (where its statement is split
over continuation lines, the comment lines between them, which spelling of a keyword it uses)
is drawn from the node's own seed at rendering time, so that the minimiser can cut nodes out of
the tree and the rest renders as before.

Two dialects: "e", the extended dialect (translated with -ie), and "d", the default dialect
(translated with -i), which has DO WHILE, unlabelled DO and END DO as two words, classic
labelled DO loops and GOTO, but no ENDDO, DOWHILE, named loops, EXIT, CYCLE, DO without loop
control, labelled DO WHILE, tab format, double-quoted or Hollerith constants.

Termination: a DO loop runs over constant bounds of at most three trips; a DO WHILE loop counts
its trips in a variable of its own, increased as the first statement of its body (so a CYCLE
cannot skip it); a DO without loop control counts the same way and leaves at once when the count
passes its limit. Loops nest at most six deep; each depth has its own variables (I1..I6 for DO,
K1..K6 for DO WHILE, G1..G6 for the endless DO), so no inner loop touches an outer one's.
"""

import random

MAX_DEPTH = 6
MODULUS = 9973  # every running sum is kept below it, so nothing overflows

LETTERS = "abcdefghijklmnopqrstuvwxyz"


class Node:
    """One node of a program: kind says which, the other fields depend on it."""

    def __init__(self, kind, rng, **fields):
        self.kind = kind
        self.seed = rng.getrandbits(32)
        self.plain = False  # the minimiser's "no splits, no comments" switch
        self.children = []
        self.__dict__.update(fields)


class Config:
    """What a program may hold: the dialect and the per-program style."""

    def __init__(self, dialect, rng):
        self.ext = dialect == "e"
        self.tabs = self.ext and rng.random() < 0.3  # some lines in tab format
        self.split_rate = rng.choice([0.0, 0.2, 0.4, 0.7])
        self.comment_rate = rng.choice([0.0, 0.05, 0.15])
        self.max_depth = rng.randint(1, MAX_DEPTH)
        self.budget = rng.randint(8, 45)
        self.allow_refused = self.ext and rng.random() < 0.04
        # Character constants split inside (a compiler pads the line to column 132 and goes
        # on in the constant from column 7 of the next), and Hollerith constants whose count
        # runs past the end of their line.
        self.const_splits = rng.random() < 0.15


# ---------------------------------------------------------------------------------------------
# Drawing the tree.


def draw_program(dialect, seed, splits=True):
    """The program of SEED; without SPLITS no statement is split over continuation lines."""
    rng = random.Random(seed)
    cfg = Config(dialect, rng)
    if not splits:
        cfg.split_rate = 0.0
    prog = Node("program", rng, cfg=cfg, flagged=False)
    state = {"budget": cfg.budget, "includes": 0}
    prog.children = draw_body(rng, cfg, [], state, top=True)
    # Make sure the deepest nesting the program may have is reached at least once.
    if cfg.max_depth > 1 and depth_of(prog) < cfg.max_depth:
        state["budget"] = max(state["budget"], 2 * cfg.max_depth)
        prog.children.append(draw_loop(rng, cfg, [], state, chain=cfg.max_depth))
    return prog


def depth_of(node):
    deepest = 0
    for c in node.children:
        deepest = max(deepest, depth_of(c))
    return deepest + (1 if node.kind == "loop" else 0)


def draw_body(rng, cfg, loops, state, top=False):
    """Statements of one body; LOOPS are the enclosing loops, outermost first."""
    body = []
    count = rng.randint(1, 6) if top else rng.randint(0, 4)
    for _ in range(count):
        if state["budget"] <= 0:
            break
        state["budget"] -= 1
        body.append(draw_item(rng, cfg, loops, state))
        if top and rng.random() < 0.5:
            body.append(Node("show", rng, tag=rng.randint(1, 999)))
    return body


def draw_item(rng, cfg, loops, state):
    r = rng.random()
    if len(loops) < cfg.max_depth and r < 0.42:
        return draw_loop(rng, cfg, loops, state)
    if loops and r < 0.62:
        return draw_leave(rng, cfg, loops)
    if r < 0.68 and state["includes"] < 4:
        state["includes"] += 1
        inc = Node("include", rng, number=state["includes"],
                   dquote=cfg.ext and rng.random() < 0.3)
        inc.children = draw_body(rng, cfg, loops, state)
        if not inc.children:
            inc.children = [draw_assign(rng, loops)]
        return inc
    if r < 0.74:
        return draw_text(rng, cfg)
    if r < 0.80:
        return Node("show", rng, tag=rng.randint(1, 999))
    return draw_assign(rng, loops)


def loop_var(loop, depth):
    return {"do": "i", "while": "k", "endless": "g"}[loop.loopkind] + str(depth)


def draw_assign(rng, loops):
    vars_ = ["s", "nc"] + [loop_var(lp, d + 1) for d, lp in enumerate(loops)]
    return Node("assign", rng, var=rng.choice(vars_), mult=rng.choice([1, 3, 7, 11]),
                add=rng.randint(1, 97), count=rng.random() < 0.2)


def draw_text(rng, cfg):
    """Statements with character constants: the quote and Hollerith forms."""
    if cfg.ext and rng.random() < 0.3:
        return Node("holler", rng, text=draw_const(rng, cfg),
                    short=rng.randint(1, 3) if cfg.const_splits and rng.random() < 0.3 else 0)
    return Node("chars", rng, text=draw_const(rng, cfg), dquote=cfg.ext and rng.random() < 0.6,
                write=rng.random() < 0.5, pick=rng.randint(1, 4))


def draw_const(rng, cfg):
    pool = LETTERS + LETTERS.upper() + "   !()'," + ('"' if cfg.ext else "") + "*/.:-"
    n = rng.randint(1, 8)
    return "".join(rng.choice(pool) for _ in range(n))


def draw_loop(rng, cfg, loops, state, chain=0, share=False):
    """A loop; CHAIN > 0 asks for a nest CHAIN deep (one loop on each level at least)."""
    depth = len(loops) + 1
    if share:
        # A DO WHILE sharing the terminal statement of a labelled DO around it is refused.
        kinds = ["do", "do", "while"] if cfg.allow_refused else ["do"]
    elif cfg.ext:
        kinds = ["do", "do", "while", "while", "endless"]
    else:
        kinds = ["do", "do", "while"]
    loop = Node("loop", rng, loopkind=rng.choice(kinds), depth=depth)
    loop.labelled = share or rng.random() < (0.4 if loop.loopkind == "do" or cfg.ext else 0.0)
    if loop.loopkind == "while" and not cfg.ext:
        loop.labelled = False
    loop.share = share
    loop.name = None
    # A named labelled loop ends on its labelled END DO, which no other loop may share.
    if cfg.ext and not share and rng.random() < (0.15 if loop.labelled else 0.4):
        loop.name = rng.choice(["outer", "inner", "lp", "scan", "x", "l"]) + str(depth)
    loop.concurrent = cfg.ext and loop.loopkind == "do" and not share and rng.random() < 0.01
    loop.high = rng.choice([0, 1, 2, 3, 3, 2]) if loop.loopkind == "do" else rng.randint(1, 3)
    loop.step = rng.random() < 0.15
    loop.ownlabel = not loop.labelled and loop.loopkind != "endless" and rng.random() < 0.1
    loop.enddolabel = not loop.labelled and rng.random() < 0.25  # a label on its END DO
    loop.after = False  # a labelled CONTINUE after the loop, for a GOTO out of it
    loop.terminal = rng.choice(["continue", "continue", "assign", "logif"] +
                               (["enddo"] if cfg.ext else []))
    if loop.name and loop.labelled:
        loop.terminal = "enddo"
    loop.cond_extra = rng.randint(0, 3)
    inner = loops + [loop]
    loop.children = []
    if chain > 1:
        loop.children = draw_body(rng, cfg, inner, state)
        loop.children.append(draw_loop(rng, cfg, inner, state, chain=chain - 1))
        loop.children += draw_body(rng, cfg, inner, state)
    else:
        loop.children = draw_body(rng, cfg, inner, state)
    if loop.concurrent:
        # DO CONCURRENT, which has no FORTRAN 77 form: plain statements only.
        loop.children = [c for c in loop.children if c.kind == "assign"]
    # A labelled loop may end with a loop that shares its terminal statement.
    if loop.labelled and not loop.name and not loop.concurrent and depth < cfg.max_depth \
            and rng.random() < 0.35:
        state["budget"] -= 1
        loop.children.append(draw_loop(rng, cfg, inner, state, share=True))
    return loop


def chain_end(loop):
    """The innermost loop of the chain that shares LOOP's terminal statement."""
    while loop.children and loop.children[-1].kind == "loop" and loop.children[-1].share:
        loop = loop.children[-1]
    return loop


def shared_inward(loop):
    return bool(loop.children) and loop.children[-1].kind == "loop" and loop.children[-1].share


def can_exit(loop):
    return not loop.share


def can_cycle(loop):
    if not loop.labelled:
        return True
    return not shared_inward(loop) and chain_terminal(loop) in ("continue", "enddo")


def chain_terminal(loop):
    """The terminal statement's kind; loops that share one never end on END DO."""
    end = chain_end(loop)
    if end.terminal == "enddo" and (end.share or end is not loop):
        return "continue"
    return end.terminal


def draw_leave(rng, cfg, loops):
    """EXIT, CYCLE or a GOTO that does the same, alone or in a logical or block IF."""
    if cfg.ext:
        verb = rng.choice(["exit", "cycle", "exit", "cycle", "goto-out", "goto-cycle"])
    else:
        verb = rng.choice(["goto-out", "goto-cycle"])
    named = [lp for lp in loops if lp.name]
    inner = loops[-1]
    target = inner
    if verb in ("exit", "cycle") and named and rng.random() < 0.5:
        target = rng.choice(named)
    elif verb.startswith("goto"):
        target = rng.choice(loops)
    node = Node("leave", rng, verb=verb, target=target, byname=target is not inner or (
        target.name is not None and rng.random() < 0.5),
        form=rng.choice(["logif", "logif", "block", "else", "bare"]),
        modulus=rng.randint(2, 5), var=rng.choice(["s"] + [loop_var(lp, d + 1)
                                                         for d, lp in enumerate(loops)]))
    node.residue = rng.randint(0, node.modulus - 1)
    return node


# ---------------------------------------------------------------------------------------------
# Rendering.


class Source:
    """The lines of one file being written, and the way they are laid out."""

    def __init__(self, cfg):
        self.cfg = cfg
        self.lines = []

    def comment(self, rng):
        forms = ["c     note", "C", "*  (a comment', with \"quotes\"", "!  bang in column 1",
                 "c     do 10 i = 1, 3", "      ! only a comment", ""]
        self.lines.append(rng.choice(forms))

    def statement(self, segments, rng, plain, label=None, indent=0, splittable=True, hot=None):
        """Writes one statement made of SEGMENTS: pairs (text, how), how being "s" (may be
        split anywhere), "q" (a constant: split at its ends, and inside when the program's
        style allows it), "w" (a word split only at its ends), "h" (a Hollerith constant: not
        split in it or at its ends) or "cut" (an empty segment where the line must end). HOT
        names a form of ours: it is split more often, and its splits are counted."""
        cfg = self.cfg
        text = ""
        allowed = []
        inside = set()  # the places of ALLOWED that are inside a constant
        forced = []  # places where a line must end (segments of the kind "cut")
        prev_how = None
        if not plain and rng.random() < 0.15:
            # Fortran reads letters in any case outside constants.
            segments = [(mixed_case(seg, rng) if how == "s" else seg, how)
                        for seg, how in segments]
        for seg, how in segments:
            if how == "cut":
                forced.append(len(text))
                inside.add(len(text))  # (after a Hollerith constant that runs past it)
                continue
            for i, ch in enumerate(seg):
                pos = len(text)
                if pos > 0 and i == 0:
                    # Between two segments: anywhere but next to a Hollerith constant.
                    if how != "h" and prev_how != "h":
                        allowed.append(pos)
                elif pos > 0 and how == "s":
                    allowed.append(pos)
                elif pos > 0 and how == "q" and cfg.const_splits and not (
                        ch == seg[0] and seg[i - 1] == seg[0]):
                    # Inside a constant, but not between the two quotes that stand for one:
                    # the first would close the constant before the padding.
                    allowed.append(pos)
                    inside.add(pos)
                text += ch
            prev_how = how
        # No split before the first non-blank character, and no piece that is only blanks.
        first = len(text) - len(text.lstrip())
        allowed = [p for p in allowed if p > first]
        cuts = []
        rate = cfg.split_rate * (1.6 if hot else 1.0)
        if splittable and not plain and allowed and rng.random() < rate:
            n = rng.choice([1, 1, 1, 2, 2, 3, 4])
            cuts = rng.sample(allowed, min(n, len(allowed)))
        cuts = sorted(set(cuts + forced))
        if cuts and hot:
            cfg.features.add("split: " + hot)
        if (set(cuts) & inside) - set(forced):
            cfg.features.add("constant split inside")
        pieces = []
        start = 0
        for c in cuts + [len(text)]:
            pieces.append(text[start:c])
            start = c
        merged = [pieces[0]]
        ends_inside = [False]  # whether each line ends inside a constant
        at = len(pieces[0])
        for piece in pieces[1:]:
            if piece.strip() == "" or merged[-1].strip() == "":
                merged[-1] += piece
            else:
                ends_inside[-1] = at in inside
                merged.append(piece)
                ends_inside.append(False)
            at += len(piece)
        pad = " " * indent
        if not plain and rng.random() < 0.05:
            pad += " " * rng.randint(40, 70)  # past column 72, within 132
        tab_lines = cfg.tabs and rng.random() < 0.6
        for n, piece in enumerate(merged):
            if n == 0:
                lab = "" if label is None else str(label)
                if tab_lines:
                    line = lab + "\t" + pad + piece
                else:
                    # (A zero in column 6 would mark an initial line as a blank does, but
                    # ftnchek reads it as part of the statement, and f77ify keeps it.)
                    field = "%5s" % lab if rng.random() < 0.5 else "%-5s" % lab
                    line = field + " " + pad + piece
            else:
                if tab_lines:
                    line = "\t" + rng.choice("123456789") + pad + piece
                else:
                    line = "     " + rng.choice("&&&+1$9") + " " * rng.randint(0, 3) + pad + piece
            if len(line.expandtabs(8)) > 128:
                line = line.replace(" " * 40, "", 1)
            if not plain and rng.random() < cfg.comment_rate and not ends_inside[n]:
                line += rng.choice(["  ! why", " !it's (", "!x"])
                cfg.features.add("in-line comment" if n == len(merged) - 1 else
                                 "in-line comment on a continued line")
            if tab_lines:
                cfg.features.add("tab format")
            self.lines.append(line)
            if not plain and n < len(merged) - 1 and rng.random() < cfg.comment_rate * 2:
                self.comment(rng)
                cfg.features.add("comment line between continuation lines")
            if not plain and n < len(merged) - 1 and rng.random() < cfg.comment_rate:
                # A continuation line with no text: it adds nothing (but blanks to a constant).
                self.lines.append(rng.choice(["     &", "     1   ", "\t2"] if cfg.tabs
                                             else ["     &", "     1   "]))
                cfg.features.add("continuation line with no text")
        if not plain and rng.random() < cfg.comment_rate:
            self.comment(rng)


def mixed_case(text, rng):
    if rng.random() < 0.5:
        return text.upper()
    return "".join(c.upper() if rng.random() < 0.5 else c for c in text)


class Renderer:
    def __init__(self, prog):
        self.prog = prog
        self.cfg = prog.cfg
        self.files = {}  # include file name -> lines
        self.next_label = 10
        self.used = set()  # loop variables the program uses
        self.names = 0  # construct names handed out
        self.heads = 0  # include files that open a loop

    def label(self):
        n = self.next_label
        self.next_label += 10
        assert n < 7000
        return n

    def render(self):
        cfg = self.cfg
        cfg.features = set()  # the forms the program holds, for the coverage table
        src = Source(cfg)
        rng = random.Random(self.prog.seed)
        plain = self.prog.plain
        self.prog.lab = None
        self.assign_labels(self.prog)
        body = Source(cfg)
        for child in self.prog.children:
            self.node(child, body, 0)
        # Only the variables the program uses are declared: f2c warns of unused ones.
        used = sorted(self.used, key=lambda v: (v[1:], v[0]))
        src.statement([("program dt", "s")], rng, plain)
        src.statement([("integer " + ", ".join(["s", "nc"] + used), "s")], rng, plain)
        src.statement([("character*8 w", "s")], rng, plain)
        src.statement([("s = 0", "s")], rng, plain)
        src.statement([("nc = 0", "s")], rng, plain)
        src.statement([("w = ", "s"), ("'abcdefgh'", "q")], rng, plain)
        src.lines += body.lines
        src.statement([("call show(9999, s)", "s")], rng, plain)
        src.statement([("call show(9998, nc)", "s")], rng, plain)
        src.statement([("end", "s")], rng, True)
        src.lines += [
            "      subroutine show(n, v)",
            "      integer n, v",
            "      write (6, 7000) n, v",
            " 7000 format (1x, i5, i6)",
            "      end",
        ]
        self.prog.features = cfg.features
        return src.lines, self.files

    def assign_labels(self, node):
        """Labels of labelled loops (a sharing loop takes its parent's) and of GOTO targets."""
        for child in node.children:
            if child.kind == "loop":
                child.lab = None
                if child.share and (node.kind != "loop" or not node.labelled
                                    or node.children[-1] is not child):
                    raise RenderError("a loop sharing a terminal statement not its parent's")
                if child.labelled:
                    child.lab = node.lab if child.share else self.label()
                child.endlab = self.label() if child.enddolabel else None
                child.ownlab = self.label() if child.ownlabel else None
                child.afterlab = None
            self.assign_labels(child)

    def node(self, node, src, depth, loops=()):
        rng = random.Random(node.seed)
        plain = node.plain
        ind = 3 * depth
        cfg = self.cfg
        k = node.kind
        live = {"s", "nc"} | {loop_var(lp, n + 1) for n, lp in enumerate(loops)}
        if getattr(node, "var", "s") not in live:
            raise RenderError("a variable of a loop that is no longer there")
        if k == "assign":
            if node.count:
                src.statement([("nc = nc + 1", "s")], rng, plain, indent=ind)
            else:
                src.statement([("s = mod(s * %d + %s + %d, %d)"
                                % (node.mult, node.var, node.add, MODULUS), "s")],
                              rng, plain, indent=ind)
        elif k == "show":
            src.statement([("call show(%d, s)" % node.tag, "s")], rng, plain, indent=ind)
        elif k == "chars":
            self.chars(node, src, rng, ind)
        elif k == "holler":
            cfg.features.add("Hollerith constant" + (" running past its line" if node.short
                                                     else ""))
            lab = self.label()
            src.statement([("write (6, %d)" % lab, "s")], rng, plain, indent=ind)
            text = node.text
            if node.short:
                # The count runs past the end of the line: the constant takes blanks up to
                # column 132, and the statement goes on on the next line.
                text = text.rstrip()
                src.statement([("format (1x, ", "s"), ("%dh%s" % (len(text) + node.short, text),
                                                         "h"), ("", "cut"), (")", "s")],
                              rng, plain, label=lab, indent=ind)
            else:
                src.statement([("format (1x, ", "s"), ("%dh%s" % (len(text), text), "h"),
                               (")", "s")], rng, plain, label=lab, indent=ind)
        elif k == "include":
            name = "inc%d.f" % node.number
            q = '"' if node.dquote else "'"
            sub = Source(cfg)
            for child in node.children:
                self.node(child, sub, depth, loops)
            self.files[name] = sub.lines
            src.statement([("include ", "s"), (q + name + q, "q")], rng, plain, indent=ind,
                          splittable=False)
            cfg.features.add("INCLUDE " + q + "name" + q)
        elif k == "loop":
            self.loop(node, src, depth, loops, rng)
        elif k == "leave":
            self.leave(node, src, depth, loops, rng)

    def chars(self, node, src, rng, ind):
        text = node.text
        self.cfg.features.add("double-quoted constant" if node.dquote else
                              "apostrophe constant")
        if node.dquote:
            const = '"' + text.replace('"', '""') + '"'
        else:
            const = "'" + text.replace("'", "''") + "'"
        if node.write:
            src.statement([("write (6, ", "s"), ("'(a)'", "q"), (") ", "s"), (const, "q")],
                          rng, node.plain,
                          indent=ind)
        else:
            src.statement([("w = ", "s"), (const, "q")], rng, node.plain, indent=ind)
            src.statement([("s = mod(s + ichar(w(%d:%d)), %d)" % (node.pick, node.pick,
                                                               MODULUS), "s")],
                          rng, node.plain, indent=ind)

    def condition(self, loop, var):
        """The loop condition of a DO WHILE, with extra parentheses and constants."""
        cfg = self.cfg
        base = "%s .lt. %d" % (var, loop.high)
        extra = loop.cond_extra
        segs = []
        if extra == 0:
            segs = [(base, "s")]
        elif extra == 1:
            segs = [("(%s) .and. (s .ge. 0)" % base, "s")]
        elif extra == 2:
            q = '"' if cfg.ext else "'"
            segs = [("%s .and. w(1:1) .ne. " % base, "s"), ("%s(!(%s" % (q, q), "q")]
        else:
            segs = [("((%s + 0) .lt. (%d)) .or. (.false.)" % (var, loop.high), "s")]
        return segs

    def loop(self, loop, src, depth, loops, rng):
        cfg = self.cfg
        plain = loop.plain
        d = depth + 1
        var = loop_var(loop, d)
        self.used.add(var)
        if loop.share and loop.loopkind != "do":
            self.prog.flagged = True  # a form the translator refuses
        ind = 3 * depth
        # Now and then the loop opens in an include file of its own and closes in the file
        # that includes it.
        opener = src
        if not plain and rng.random() < 0.05:
            opener = Source(cfg)
        if loop.loopkind in ("while", "endless"):
            opener.statement([("%s = 0" % var, "s")], rng, plain, indent=ind)
        head = ""
        if loop.name:
            # Construct names are unique in a program unit.
            self.names += 1
            loop.uname = loop.name + "x" + str(self.names)
            head = loop.uname + rng.choice([": ", ":", " : "])
        lab = loop.lab
        if loop.loopkind == "do":
            dokw = "do"
            labsegs = []
            if lab is not None and cfg.ext:
                dokw += " %d%s" % (lab, rng.choice(["", ",", ","]))
            elif lab is not None:
                # The default dialect writes a labelled DO through as it stands, and ftnchek
                # misreads one whose label digits are split (FORTRAN 77 and f2c read it): the
                # label is split only at its ends.
                labsegs = [(" ", "s"), (str(lab), "w")]
            ctl = "%s = 1, %d" % (var, loop.high)
            if loop.step:
                ctl = "%s = %d, 1, -1" % (var, loop.high)
            if loop.concurrent:
                ctl = "concurrent (%s = 1:%d)" % (var, loop.high)
                self.prog.flagged = True
            segs = [(head + dokw, "s")] + labsegs + [(" " + ctl, "s")]
        elif loop.loopkind == "while":
            if lab is not None:
                kw = "do %d%s while " % (lab, rng.choice(["", ","])) + rng.choice(["", " "]) + "("
            elif cfg.ext:
                kw = rng.choice(["do while (", "dowhile (", "do while(", "dowhile(",
                                 "do  while ("])
            else:
                kw = rng.choice(["do while (", "do  while ("])
            segs = [(head + kw, "s")] + self.condition(loop, var) + [(")", "s")]
        else:
            segs = [(head + "do" + ("" if lab is None else " %d" % lab), "s")]
        opener.statement(segs, rng, plain, label=loop.ownlab, indent=ind, hot="DO statement")
        self.header_features(loop, "".join(t for t, _ in segs), d, opener is not src)
        if loop.loopkind in ("while", "endless"):
            opener.statement([("%s = %s + 1" % (var, var), "s")], rng, plain, indent=ind + 3)
        if loop.loopkind == "endless":
            opener.statement([("if (%s .gt. %d) exit" % (var, loop.high), "s")], rng, plain,
                             indent=ind + 3, hot="EXIT, CYCLE or GOTO")
        if opener is not src:
            self.heads += 1
            name = "head%d.f" % self.heads
            self.files[name] = opener.lines
            src.statement([("include ", "s"), ("'%s'" % name, "q")], rng, plain, indent=ind,
                          splittable=False)
        inner = tuple(loops) + (loop,)
        for child in loop.children:
            self.node(child, src, depth + 1, inner)
        if lab is not None:
            if not shared_inward(loop):
                t = chain_terminal(loop)
                if t == "continue":
                    stmt = "continue"
                elif t == "assign":
                    stmt = "s = mod(s + %s + 5, %d)" % (var, MODULUS)
                elif t == "logif":
                    stmt = "if (mod(s, 2) .eq. 0) s = s + 1"
                else:
                    stmt = rng.choice(["end do", "enddo"])
                    if loop.name:
                        stmt += " " + loop.uname
                src.statement([(stmt, "s")], rng, plain, label=lab, indent=ind,
                              hot="terminal statement")
                cfg.features.add("terminal statement: " + {
                    "continue": "CONTINUE", "assign": "assignment", "logif": "logical IF",
                    "enddo": "END DO"}[t])
                if loop.share:
                    cfg.features.add("terminal statement shared by %d loops" % chain_length(loop))
        else:
            if cfg.ext:
                end = rng.choice(["end do", "enddo", "end  do"])
            else:
                end = rng.choice(["end do", "end  do"])
            if loop.name:
                end += " " + loop.uname
            src.statement([(end, "s")], rng, plain, label=loop.endlab, indent=ind,
                          hot="END DO")
            add = cfg.features.add
            add(("ENDDO" if end.startswith("enddo") else "END DO") +
                (" name" if loop.name else "") + (" with a label" if loop.endlab else ""))
        if loop.after:
            src.statement([("continue", "s")], rng, plain, label=loop.afterlab, indent=ind)

    def header_features(self, loop, text, depth, in_include):
        add = self.cfg.features.add
        text = " ".join(text.lower().split())
        kind = {"do": "DO", "while": "DO WHILE", "endless": "DO without loop control"}[
            loop.loopkind]
        if loop.concurrent:
            kind = "DO CONCURRENT"
        if loop.lab is not None:
            add("%s with a label%s" % (kind, ", a comma after it" if "," in text.split("=")[0]
                                       .split("(")[0] else ""))
        else:
            add(kind)
        if "dowhile" in text:
            add("DOWHILE")
        if "while(" in text:
            add("WHILE(")
        if loop.name:
            add("named " + kind)
        if loop.ownlab is not None:
            add("label on the DO line")
        if in_include:
            add("loop opened in an include file, closed outside")
        add("nesting %d deep" % depth)

    def leave(self, node, src, depth, loops, rng):
        plain = node.plain
        ind = 3 * depth
        target = node.target
        verb = node.verb
        if target not in loops:
            raise RenderError("leave target is not an enclosing loop")
        refused = (verb == "exit" and not can_exit(target)) or (
            verb == "cycle" and not can_cycle(target))
        if refused and not self.cfg.allow_refused:
            src.statement([("nc = nc + 3", "s")], rng, plain, indent=ind)
            return
        if refused:
            self.prog.flagged = True
        if verb == "exit":
            stmt = "exit"
            if node.byname and target.name:
                stmt += " " + target.uname
            elif target is not loops[-1]:
                raise RenderError("EXIT of an outer loop needs its name")
        elif verb == "cycle":
            stmt = "cycle"
            if node.byname and target.name:
                stmt += " " + target.uname
            elif target is not loops[-1]:
                raise RenderError("CYCLE of an outer loop needs its name")
        elif verb == "goto-out":
            if not can_exit(target):
                target = outermost_sharer(target)
            if target.afterlab is None:
                target.afterlab = self.label()
            target.after = True
            stmt = "goto %d" % target.afterlab
        else:
            if target.labelled:
                if shared_inward(target):
                    target = None  # the GOTO would jump into the inner loop's range
                else:
                    stmt = "goto %d" % target.lab
            elif target.endlab is not None:
                stmt = "goto %d" % target.endlab
            else:
                target = None
            if target is None:
                src.statement([("nc = nc + 2", "s")], rng, plain, indent=ind)
                return
        cond = "mod(%s, %d) .eq. %d" % (node.var, node.modulus, node.residue)
        form = node.form
        word = stmt.split()[0].upper()
        add = self.cfg.features.add
        add("%s at depth %d" % (word, len(loops)))
        if word in ("EXIT", "CYCLE"):
            add("%s %s" % (word, "with a name" if " " in stmt else "without a name"))
            add("%s in %s" % (word, {"logif": "a logical IF", "block": "a block IF",
                                     "else": "an ELSE", "bare": "a block IF, last"}[form]))
            if target is not loops[-1]:
                add("%s of an outer loop" % word)
        if form == "bare":
            src.statement([("if (%s) then" % cond, "s")], rng, plain, indent=ind)
            src.statement([("nc = nc + 1", "s")], rng, plain, indent=ind + 3)
            src.statement([(stmt, "s")], rng, plain, indent=ind + 3, hot="EXIT, CYCLE or GOTO")
            src.statement([("end if", "s")], rng, plain, indent=ind)
        elif form == "logif":
            src.statement([("if (%s) " % cond + stmt, "s")], rng, plain, indent=ind,
                          hot="logical IF with EXIT, CYCLE or GOTO")
        elif form == "block":
            src.statement([("if (%s) then" % cond, "s")], rng, plain, indent=ind)
            src.statement([(stmt, "s")], rng, plain, indent=ind + 3, hot="EXIT, CYCLE or GOTO")
            src.statement([("end if", "s")], rng, plain, indent=ind)
        else:
            src.statement([("if (%s) then" % cond, "s")], rng, plain, indent=ind)
            src.statement([("s = mod(s + 13, %d)" % MODULUS, "s")], rng, plain, indent=ind + 3)
            src.statement([("else", "s")], rng, plain, indent=ind)
            src.statement([(stmt, "s")], rng, plain, indent=ind + 3, hot="EXIT, CYCLE or GOTO")
            src.statement([("end if", "s")], rng, plain, indent=ind)


def chain_length(loop):
    n = 1
    while loop.share:
        loop = loop.parent_loop
        n += 1
    return n


def outermost_sharer(loop):
    """The loop whose terminal statement LOOP shares and that shares no one else's."""
    while loop.share:
        loop = loop.parent_loop
    return loop


class RenderError(Exception):
    pass


def link_parents(node, parent=None):
    """Sets parent_loop of every loop to its enclosing loop (None at the top)."""
    for child in node.children:
        if child.kind == "loop":
            child.parent_loop = parent
            link_parents(child, child)
        else:
            link_parents(child, parent)


def render_program(prog):
    """Returns (main source lines, {include name: lines}) and sets prog.flagged."""
    link_parents(prog)
    prog.flagged = False
    clear_after(prog)
    return Renderer(prog).render()


def clear_after(node):
    for child in node.children:
        if child.kind == "loop":
            child.after = False
            child.afterlab = None
        clear_after(child)
