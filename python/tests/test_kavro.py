"""The kavro module: jobs run as kavro-batch runs them, the rainflow counter and the surface
crack stress intensity against plain references written here."""
import math
import random

import numpy as np
import pytest

import kavro
from conftest import EXAMPLES, broken_copy, results_file_values, run_batch


def finite_life_job(folder):
    """The example job with the threshold of its material at 0 (on the material line and the
    law line), so that its crack grows to a finite life."""
    job = broken_copy("plate_surface_crack.prs", folder, 12, 4, "0")
    text = job.read_bytes().split(b"\r\n")
    items = text[14].split()
    items[2] = b"0"
    text[14] = b" " + b"  ".join(items) + b" "
    job.write_bytes(b"\r\n".join(text))
    return job


def test_example_job_life_equals_the_batch_command(tmp_path):
    result = kavro.Job.open(EXAMPLES / "plate_surface_crack.prs").run()
    batch = run_batch("KAVRO_BATCH", EXAMPLES / "plate_surface_crack.prs", tmp_path)
    assert batch["exitStatus"] == 0
    assert result.caption == batch["result"]
    assert (result.cycles, result.blocks) == (batch["lifeCycles"], batch["lifeBlocks"]), \
        "the life differs from kavro-batch's"
    assert result.final_crack == batch["finalCrack"]


def test_finite_life_and_its_an_curve_equal_the_batch_command(tmp_path):
    job = finite_life_job(tmp_path)
    result = kavro.Job.open(job).run(threads=1)
    batch = run_batch("KAVRO_BATCH", job, tmp_path / "out")
    assert batch["exitStatus"] == 0 and batch["lifeCycles"] is not None, batch
    assert result.cycles == batch["lifeCycles"] and result.blocks == batch["lifeBlocks"]
    curve = result.an_curve
    assert curve is not None, "a crack that grew has an a-N curve"
    assert len(curve.a) == len(curve.N) == len(curve.c) == len(curve.K_A) == len(curve.K_B) >= 3
    assert np.all(np.diff(curve.a) > 0) and np.all(np.diff(curve.N) >= 0), \
        "the crack and the cycles of the a-N curve grow"
    assert curve.N[0] == 0
    assert curve.a[-1] == pytest.approx(batch["finalCrack"], rel=1e-6)
    assert curve.N[-1] == pytest.approx(batch["lifeCycles"], rel=1e-6)
    # The crack grows in depth and length, its SIF at both points with it.
    assert curve.two_point and np.all(curve.c > 0) and curve.K_A[-1] > curve.K_A[1] > 0


def test_monte_carlo_lives_equal_the_batch_results_file(tmp_path):
    job = EXAMPLES / "plate_surface_crack_mcs.prs"
    result = kavro.Job.open(job).run_monte_carlo(samples=100, seed=11, threads=2)
    batch = run_batch("KAVRO_BATCH", job, tmp_path, "--samples", "100", "--seed", "11")
    assert batch["exitStatus"] == 0
    file_values = results_file_values(tmp_path / "zp4pl.res", 100)
    assert result.lives.shape == (100,)
    np.testing.assert_array_equal(result.lives.astype(np.float32),
                                  np.array(file_values, dtype=np.float32),
                                  err_msg="sample lives differ from kavro-batch's results file")
    assert (result.n, result.failures, result.run_outs) == (100, batch["failures"],
                                                            batch["runOuts"])
    assert result.mean == batch["mean"] and result.fit == batch["fit"]
    # The mean of the run is that of the lives (blocks) in the life unit (cycles).
    assert result.mean_unit == "[cyc]"
    per_block = batch["lifeCycles"] / batch["lifeBlocks"]
    assert result.mean == pytest.approx(np.mean(result.lives) * per_block, rel=1e-4)


def test_refusals_raise_with_the_programs_messages(tmp_path):
    broken = broken_copy("plate_surface_crack.prs", tmp_path, 4, 2, "x")
    batch = run_batch("KAVRO_BATCH", broken, tmp_path / "out")
    assert batch["exitStatus"] == 2
    with pytest.raises(kavro.JobError) as refused:
        kavro.Job.open(broken)
    assert isinstance(refused.value, ValueError)
    assert str(refused.value) == batch["message"]
    assert 'Line 4: item 2 "x"' in str(refused.value)

    with pytest.raises(ValueError, match="at least 100"):
        kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs").run_monte_carlo(samples=99)
    with pytest.raises(ValueError, match="run_monte_carlo"):
        kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs").run()
    with pytest.raises(kavro.JobError):
        kavro.Job.open(tmp_path / "no_such_job.prs")


def reference_rainflow(points):
    """ASTM E1049-85 rainflow counting (5.4.4), three-point form, with the counter's own rules:
    every counted range a full cycle (no half cycle for a range holding the starting point) and
    the residue left uncounted. Gives (range, mean) per cycle in the order the cycles close."""
    stack, cycles = [], []
    for p in points:
        stack.append(p)
        while len(stack) >= 3:
            x = abs(stack[-2] - stack[-3])
            y = abs(stack[-1] - stack[-2])
            if x > y:
                break
            cycles.append((x, (stack[-2] + stack[-3]) / 2))
            del stack[-3:-1]
    return cycles


@pytest.mark.parametrize("seed", range(8))
def test_rainflow_counts_as_the_plain_e1049_counter(seed):
    rng = random.Random(seed)
    # Peaks and valleys of whole numbers: up and down in turn by 1 to 50.
    points, level = [0.0], 0.0
    for i in range(rng.randint(3, 300)):
        level += rng.randint(1, 50) * (1 if i % 2 == 0 else -1)
        points.append(level)
    ranges, means = kavro.rainflow(np.array(points))
    expected = reference_rainflow(points)
    assert list(zip(ranges, means)) == expected


def test_rainflow_of_the_e1049_example():
    # The history of ASTM E1049-85, Fig. 6, worked by hand with the counter's rules: -2..1
    # (range 3, holding the start: a half cycle in the standard, a full one here), then -1..3
    # (range 4) and -3..5 (range 8); the residue -4 4 -2 stays uncounted.
    ranges, means = kavro.rainflow([-2, 1, -3, 5, -1, 3, -4, 4, -2])
    assert list(zip(ranges, means)) == [(3.0, -0.5), (4.0, 1.0), (8.0, 1.0)]


def newman_raju(a_over_c, a_over_t, c_over_b, phi):
    """Newman & Raju (1981) for a/c <= 1: F of tension and H of bending at the angle phi."""
    m1 = 1.13 - 0.09 * a_over_c
    m2 = -0.54 + 0.89 / (0.2 + a_over_c)
    m3 = 0.5 - 1 / (0.65 + a_over_c) + 14 * (1 - a_over_c) ** 24
    g = 1 + (0.1 + 0.35 * a_over_t ** 2) * (1 - math.sin(phi)) ** 2
    f_phi = (a_over_c ** 2 * math.cos(phi) ** 2 + math.sin(phi) ** 2) ** 0.25
    f_w = (1 / math.cos(math.pi * c_over_b / 2 * math.sqrt(a_over_t))) ** 0.5
    f = (m1 + m2 * a_over_t ** 2 + m3 * a_over_t ** 4) * g * f_phi * f_w
    p = 0.2 + a_over_c + 0.6 * a_over_t
    h1 = 1 - 0.34 * a_over_t - 0.11 * a_over_c * a_over_t
    g21 = -1.22 - 0.12 * a_over_c
    g22 = 0.55 - 1.05 * a_over_c ** 0.75 + 0.47 * a_over_c ** 1.5
    h2 = 1 + g21 * a_over_t + g22 * a_over_t ** 2
    h = h1 + (h2 - h1) * math.sin(phi) ** p
    return f, h


@pytest.mark.parametrize("a,c,t,b,tension,bending", [
    (2.0, 4.0, 10.0, None, 100.0, 0.0),
    (1.0, 5.0, 20.0, None, 0.0, 150.0),
    (3.0, 3.0, 10.0, None, 80.0, 40.0),
    (4.0, 10.0, 10.0, 50.0, 100.0, 0.0),
])
def test_surface_crack_sif_is_newman_raju(a, c, t, b, tension, bending):
    q = 1 + 1.464 * (a / c) ** 1.65
    root = math.sqrt(math.pi * a / 1000 / q)
    expected = []
    for phi in (math.pi / 2, 0.0):
        f, h = newman_raju(a / c, a / t, c / b if b else 0.0, phi)
        expected.append((tension + h * bending) * f * root)
    k_a, k_b = kavro.surface_crack_sif(a, c, t, b, tension=tension, bending=bending)
    assert k_a == pytest.approx(expected[0], rel=1e-3), "K at the deepest point"
    assert k_b == pytest.approx(expected[1], rel=1e-3), "K at the surface point"


def test_surface_crack_sif_refuses_a_crack_out_of_range():
    with pytest.raises(ValueError):
        kavro.surface_crack_sif(9.5, 10.0, 10.0)
    with pytest.raises(ValueError):
        kavro.surface_crack_sif(-1.0, 10.0, 10.0)


def test_fields_hold_the_job_files_values():
    job = kavro.Job.open(EXAMPLES / "plate_surface_crack.prs")
    fields = {f.name: f for f in job.fields()}
    # The material line of the file: C 6.9E-12, m 3, dKth 4, Kc 80; the crack 0.5 to 8 mm.
    assert [job.get(n) for n in ("m", "dKth", "Kc", "ai", "af")] == [3, 4, 80, 0.5, 8]
    assert job.get("C") == pytest.approx(6.9e-12, rel=1e-6)
    assert fields["dKth"].unit == "[MPa*sqrt(m)]" and fields["ai"].unit == "[mm]"
    assert all(f.value == job.get(f.name) for f in fields.values())
    assert "samples" not in fields, "a deterministic job has no sample count"


def test_a_set_field_runs_as_the_job_file_holding_it(tmp_path):
    job = kavro.Job.open(EXAMPLES / "plate_surface_crack.prs")
    job.set("dKth", 0)
    assert job.get("dKth") == 0
    result = job.run()
    batch = run_batch("KAVRO_BATCH", finite_life_job(tmp_path), tmp_path / "out")
    assert batch["lifeCycles"] is not None
    assert (result.cycles, result.blocks) == (batch["lifeCycles"], batch["lifeBlocks"]), \
        "dKth set to 0 runs otherwise than the job file with a threshold of 0"


def test_a_field_refuses_what_its_box_refuses():
    job = kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs")
    table = [("dKth", -1, "dKth -1: Sorry, Data Incorrect! (Kth < 0)"),
             ("samples", 50, "samples 50: not a whole number from 100 to 100000000"),
             ("nothing", 1, "the job has no field nothing (its fields: ai, af, ")]
    for name, value, message in table:
        before = job.get(name) if name != "nothing" else None
        with pytest.raises(ValueError) as refused:
            job.set(name, value)
        assert str(refused.value).startswith(message)
        if before is not None:
            assert job.get(name) == before, name + " changed although refused"
    assert job.get("samples") == 200 and job.get("seed") is None  # Random Start on
    job.set("samples", 100)
    job.set("seed", 4)
    assert job.run_monte_carlo().n == 100


def test_a_threshold_the_simulation_neglects_is_not_set():
    # The Monte Carlo example neglects the threshold ("Neglect the Threshold" of its MCS
    # Options): set refuses it as kavro-batch --set refuses it (a sweep would come out flat),
    # and its field says why; the deterministic example takes it.
    job = kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs")
    why = 'the simulation neglects the threshold ("Neglect the Threshold" of the MCS Options)'
    with pytest.raises(ValueError) as refused:
        job.set("dKth", 3)
    assert str(refused.value) == "dKth 3: not used in the job's run: " + why
    assert job.get("dKth") == 0
    fields = {f.name: f for f in job.fields()}
    assert fields["dKth"].unused == why and fields["Kc"].unused is None
    deterministic = kavro.Job.open(EXAMPLES / "plate_surface_crack.prs")
    deterministic.set("dKth", 3)
    assert deterministic.get("dKth") == 3
    assert all(f.unused is None for f in deterministic.fields())


def test_the_life_over_the_range_follows_the_paris_law():
    # Without a threshold, and with the final crack af reached before Kc, the Paris law
    # da/dN = C dK^m with dK proportional to dS gives N proportional to dS^-m (m = 3).
    job = kavro.Job.open(EXAMPLES / "plate_surface_crack.prs")
    job.set("dKth", 0)
    lives = {}
    for ds in (80.0, 100.0, 125.0):
        job.set("dS", ds)
        lives[ds] = job.run().cycles
    assert lives[80.0] / lives[100.0] == pytest.approx((100 / 80) ** 3, rel=1e-3)
    assert lives[125.0] / lives[100.0] == pytest.approx((100 / 125) ** 3, rel=1e-3)
