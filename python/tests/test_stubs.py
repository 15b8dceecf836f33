"""The type stubs (python/stubs/*.pyi) against the modules: every public name of a module is
declared and every declared name exists; each attribute a result protocol declares is on the
result a run gives back, and each attribute of that result is declared. A stub that falls behind
a module (a new result key, a renamed function) fails here, before an IDE or mypy misleads."""
import ast
import pathlib

import kavro
import tiven

from conftest import EXAMPLES

STUBS = pathlib.Path(__file__).resolve().parents[1] / "stubs"


def declared(module):
    """The stub's top-level names, and the annotated attributes of each class with its bases'."""
    tree = ast.parse((STUBS / (module.__name__ + ".pyi")).read_text(encoding="utf-8"))
    names, classes = set(), {}
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            names.add(node.target.id)
        if isinstance(node, ast.ClassDef):
            attributes = {n.target.id for n in node.body
                          if isinstance(n, ast.AnnAssign) and isinstance(n.target, ast.Name)}
            for base in node.bases:
                if isinstance(base, ast.Name) and base.id in classes:
                    attributes |= classes[base.id]
            classes[node.name] = attributes
    return {n for n in names if not n.startswith("_")}, classes


def public(module):
    return {n for n in dir(module) if not n.startswith("_")} | {"__version__"}


def test_every_public_name_is_declared_and_every_declared_name_exists():
    for module, protocols in ((kavro, {"Field", "AnCurve", "KaTable", "Figures", "AnFile",
                                       "FitParameters", "Readout", "Result", "MonteCarloResult"}),
                              (tiven, {"Field", "MasterCurve", "Figures", "FitParameters", "Readout",
                                       "Result", "MonteCarloResult", "NotchState",
                                       "NotchSequence", "NotchCycle"})):
        names, _ = declared(module)
        runtime = public(module)
        assert runtime - {"__version__"} <= names, module.__name__
        assert names - protocols <= runtime | {"__version__"}, module.__name__


def check(result, attributes, what):
    have = set(vars(result))
    assert attributes - have == set(), what + ": declared, not given"
    assert have - attributes == set(), what + ": given, not declared"


def test_each_result_has_the_attributes_its_protocol_declares(tmp_path):
    _, k = declared(kavro)
    det = kavro.Job.open(EXAMPLES / "butt_weld.prs").run(out=tmp_path)
    check(det, k["Result"], "kavro run()")
    check(det.an_curve, k["AnCurve"], "kavro an_curve")
    check(det.an_file, k["AnFile"], "kavro an_file")
    mc = kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs").run_monte_carlo(
        samples=100, seed=1, out=tmp_path)
    check(mc, k["MonteCarloResult"], "kavro run_monte_carlo()")
    check(mc.readouts[0], k["Readout"], "kavro readout")
    check(kavro.Job.open(EXAMPLES / "butt_weld.prs").fields()[0], k["Field"], "kavro field")

    _, t = declared(tiven)
    det = tiven.Job.open(EXAMPLES / "notch_master_kt.ins").run(out=tmp_path)
    check(det, t["Result"], "tiven run()")
    check(det.master_curve, t["MasterCurve"], "tiven master_curve")
    mc = tiven.Job.open(EXAMPLES / "notch_s355_mcs.ins").run_monte_carlo(
        samples=100, seed=1, out=tmp_path)
    check(mc, t["MonteCarloResult"], "tiven run_monte_carlo()")
    steel = {"E": 206000, "K'": 841.5, "n'": 0.15}
    check(tiven.notch(3, 200, material=steel), t["NotchState"], "tiven notch")
    check(tiven.notch(3, [300, -250, 200], material=steel), t["NotchSequence"],
          "tiven notch sequence")
    check(tiven.notch(3, amplitude=200, mean=50, material=steel), t["NotchCycle"],
          "tiven notch cycle")
