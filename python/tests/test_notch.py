"""tiven.notch: the local stress and strain at a notch root by Neuber's rule or the ESED rule,
against solutions worked out here by bisection on the Ramberg-Osgood curve."""
import math

import numpy as np
import pytest

import tiven
from conftest import EXAMPLES

E, K, N = 200000.0, 1000.0, 0.1
# Sy so high that the ESED plastic-zone correction stays exactly 1: the pure energy equality.
STEEL = {"E": E, "K'": K, "n'": N, "Sy": 5000.0}
# The engine walks a tabulated curve: its chords move stresses by less than 0.1 % and strains
# by less than 0.4 %.
STRESS_TOL, STRAIN_TOL = 2e-3, 5e-3


def eps(s, e=E, k=K, n=N):
    """Ramberg-Osgood: eps = s/E + (s/K')^(1/n')."""
    return s / e + math.copysign(abs(s / k) ** (1 / n), s)


def energy(s, e=E, k=K, n=N):
    """Strain energy density under the curve to s: s^2/(2E) + s/(n'+1) (s/K')^(1/n')."""
    return s * s / (2 * e) + s / (n + 1) * abs(s / k) ** (1 / n)


def bisect(f, target, hi=1e5):
    lo = 0.0
    for _ in range(200):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if f(mid) < target else (lo, mid)
    return (lo + hi) / 2


def first_loading(kt, s, method, e=E, k=K, n=N):
    """Local (sigma, eps) of the first loading to the nominal stress s: Neuber
    sigma eps = Kt^2 S e(S) (Kt^2 S^2/E for an elastic nominal point), or Glinka
    W(sigma) = Kt^2 W(S)."""
    size = abs(s)
    if method == "neuber":
        sigma = bisect(lambda x: x * eps(x, e, k, n), kt * kt * size * eps(size, e, k, n))
    else:
        sigma = bisect(lambda x: energy(x, e, k, n), kt * kt * energy(size, e, k, n))
    return math.copysign(sigma, s), math.copysign(eps(sigma, e, k, n), s)


def branch(kt, ds, method):
    """Local ranges (d sigma, d eps) of a reversal of nominal range ds on Masing's doubled curve:
    the first-loading solution at half the range, doubled."""
    sigma, strain = first_loading(kt, ds / 2, method)
    return 2 * sigma, 2 * strain


@pytest.mark.parametrize("method", ["neuber", "esed"])
@pytest.mark.parametrize("kt,s", [(1.0, 300.0), (2.0, 50.0), (2.0, 400.0), (3.0, 250.0),
                                  (2.5, -350.0)])
def test_first_loading_solves_the_rule_on_the_cyclic_curve(method, kt, s):
    r = tiven.notch(kt, s, material=STEEL, method=method)
    sigma, strain = first_loading(kt, s, method)
    assert r.stress == pytest.approx(sigma, rel=STRESS_TOL), f"{method} local stress"
    assert r.strain == pytest.approx(strain, rel=STRAIN_TOL), f"{method} local strain"


def test_neuber_gives_more_local_strain_than_esed_in_the_plastic_range():
    # Kt S = 800 MPa, beyond the 0.2 % stress 1000 (0.002)^0.1 = 537 MPa.
    neuber = tiven.notch(2, 400, material=STEEL, method="neuber")
    esed = tiven.notch(2, 400, material=STEEL, method="esed")
    assert esed.strain < 0.9 * neuber.strain and esed.stress < neuber.stress


def test_esed_plastic_zone_correction_lies_between_glinka_and_neuber():
    # With Sy = 400 MPa the engine raises the ESED target for Kt S = 800 MPa (plastic zone).
    corrected = tiven.notch(2, 400, material={**STEEL, "Sy": 400.0}, method="esed").stress
    glinka, _ = first_loading(2, 400, "esed")
    neuber, _ = first_loading(2, 400, "neuber")
    assert glinka * (1 + STRESS_TOL) < corrected < neuber


@pytest.mark.parametrize("method", ["neuber", "esed"])
def test_sequence_follows_masing_branches_and_the_material_memory(method):
    # 0 -> 400 first loading; 400 -> -400 reversal (range 800); -400 -> 200 (600);
    # 200 -> -100 (300); -100 -> 100 (200); 100 -> -300 closes (-100, 100) and goes on along
    # the branch from 200 (range 500); -300 -> 400 closes (200, -300) and goes on along the
    # branch from -400 (range 800), back to the state of point 1.
    kt = 2.0
    nominal = [400.0, -400.0, 200.0, -100.0, 100.0, -300.0, 400.0]
    r = tiven.notch(kt, nominal, material=STEEL, method=method)
    s1, e1 = first_loading(kt, 400, method)

    def down(s, e, ds):
        d_s, d_e = branch(kt, ds, method)
        return s - d_s, e - d_e

    def up(s, e, ds):
        d_s, d_e = branch(kt, ds, method)
        return s + d_s, e + d_e

    p2 = down(s1, e1, 800)
    p3 = up(*p2, 600)
    p4 = down(*p3, 300)
    p5 = up(*p4, 200)
    p6 = down(*p3, 500)
    p7 = up(*p2, 800)
    expected = [(s1, e1), p2, p3, p4, p5, p6, p7]
    np.testing.assert_array_equal(r.nominal, nominal)
    # A point is the sum of its branches: the chords' error goes with the largest state.
    for i, (sigma, strain) in enumerate(expected):
        assert r.stress[i] == pytest.approx(sigma, abs=STRESS_TOL * abs(s1)), f"point {i + 1} stress"
        assert r.strain[i] == pytest.approx(strain, abs=STRAIN_TOL * abs(e1)), f"point {i + 1} strain"
    assert r.stress[6] == pytest.approx(r.stress[0], rel=1e-6), "memory: point 7 is point 1"


def test_a_sequence_ending_on_the_way_back_to_its_first_peak_keeps_its_last_point():
    # 0 -> 300; 300 -> -200 (range 500); -200 -> 100 (300): the last point lies on the way
    # from -200 back to 300, where a repeated block would pass it by.
    kt = 2.0
    r = tiven.notch(kt, [300.0, -200.0, 100.0], material=STEEL)
    s1, e1 = first_loading(kt, 300, "neuber")
    d2 = branch(kt, 500, "neuber")
    d3 = branch(kt, 300, "neuber")
    s3, e3 = s1 - d2[0] + d3[0], e1 - d2[1] + d3[1]
    assert len(r.stress) == 3
    assert r.stress[2] == pytest.approx(s3, abs=STRESS_TOL * s1)
    assert r.strain[2] == pytest.approx(e3, abs=STRAIN_TOL * e1)


@pytest.mark.parametrize("mean", [0.0, 100.0, -150.0])
def test_amplitude_and_mean_give_the_closed_loop(mean):
    kt, a = 2.5, 250.0
    r = tiven.notch(kt, amplitude=a, mean=mean, material=STEEL)
    peak = mean + a if mean >= 0 else mean - a
    s1, e1 = first_loading(kt, peak, "neuber")
    d_s, d_e = branch(kt, 2 * a, "neuber")
    toward = -math.copysign(1, peak)
    assert r.stress_amplitude == pytest.approx(d_s / 2, rel=STRESS_TOL)
    assert r.strain_amplitude == pytest.approx(d_e / 2, rel=STRAIN_TOL)
    assert r.mean_stress == pytest.approx(s1 + toward * d_s / 2, rel=STRESS_TOL, abs=0.5)
    assert r.stress[0] == pytest.approx(s1, rel=STRESS_TOL)
    assert r.strain[1] == pytest.approx(e1 + toward * d_e, rel=STRAIN_TOL, abs=2e-6)


def test_job_notch_takes_a_material_set_of_the_jobs_database():
    job = tiven.Job.open(EXAMPLES / "notch_s355.ins")
    # tiven.dat: 42CrMo4-UML, E 2.06e5, K' 1650, n' .15.
    r = job.notch(300, kt=2, material="42CrMo4-UML", method="neuber")
    sigma, strain = first_loading(2, 300, "neuber", e=206000, k=1650, n=0.15)
    assert (r.stress, r.kt, r.method) == (pytest.approx(sigma, rel=STRESS_TOL), 2, "neuber")
    assert r.strain == pytest.approx(strain, rel=STRAIN_TOL)
    # The job's own: Kt 3 and S355 (E 206000, K' 841.5, n' .15), by the job's rule.
    own = job.notch(200)
    assert own.kt == 3
    sigma, _ = first_loading(3, 200, own.method, e=206000, k=841.5, n=0.15)
    if own.method == "neuber":
        assert own.stress == pytest.approx(sigma, rel=STRESS_TOL)
    with pytest.raises(ValueError, match="has no material set nope .*42CrMo4-UML"):
        job.notch(200, material="nope")


@pytest.mark.parametrize("kwargs,told", [
    ({"kt": 0.5, "stress": 100}, r"Kt must be a number of at least 1 \(got 0.5\)"),
    ({"kt": float("nan"), "stress": 100}, r"Kt must be a number of at least 1"),
    ({"kt": 2, "stress": 100, "material": {"E": -1.0, "K'": 1000, "n'": 0.1}},
     r"E must be a positive number \(got -1.0\)"),
    ({"kt": 2, "stress": 100, "material": {"E": 2e5, "n'": 0.1}}, r"K' is missing"),
    ({"kt": 2, "stress": 100, "material": {**STEEL, "G": 1}}, r"unknown constant G"),
    ({"kt": 2, "stress": 100, "method": "peterson"}, r'method must be "neuber" or "esed"'),
    ({"kt": 2, "stress": [100, 200]}, r"point 2 \(200.0\) is no reversal"),
    ({"kt": 2, "stress": [100, -100, -100]}, r"point 3 .* repeats the point before"),
    ({"kt": 2, "stress": 0}, r"point 1 \(0.0\) is no reversal"),
    ({"kt": 2, "stress": []}, r"sequence is empty"),
    ({"kt": 2, "amplitude": -5}, r"amplitude must be a positive number"),
    ({"kt": 2, "stress": 100, "amplitude": 5}, r"not both"),
])
def test_wrong_inputs_raise_value_errors_that_say_what_is_wrong(kwargs, told):
    kwargs.setdefault("material", STEEL)
    with pytest.raises(ValueError, match=told):
        tiven.notch(**kwargs)
