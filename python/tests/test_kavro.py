"""The kavro module: jobs run as kavro-batch runs them, the rainflow counter and the surface
crack stress intensity against plain references written here."""
import math
import random

import numpy as np
import pytest

import kavro
from conftest import EXAMPLES, broken_copy, copy_examples, results_file_values, run_batch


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
    assert result.final_crack == batch["figures"]["finalCrack"]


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
    assert curve.a[-1] == pytest.approx(batch["figures"]["finalCrack"], rel=1e-6)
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
    # The mean of the run is that of the lives (blocks) in the life unit (cycles); the lives in
    # cycles are the lives in blocks times the 500 cycles of a block.
    assert result.mean_unit == result.standard_deviation_unit == "[cyc]"
    assert (result.sample_unit, result.reference_unit) == ("[blk]", "[blk]")
    assert result.cycles_per_block == 500
    np.testing.assert_array_equal(result.lives_cycles, result.lives * 500)
    assert result.mean == pytest.approx(np.mean(result.lives_cycles), rel=1e-6)
    assert result.reference_value == result.reference
    assert result.reference * 500 == pytest.approx(result.life_cycles, rel=1e-6)
    assert result.processor_seconds == result.summary["processorSeconds"] > 0


@pytest.mark.parametrize("fit,name", [(2, "Log-norm"), (3, "Weibull")])
def test_a_job_saved_with_a_fit_is_evaluated_with_it(tmp_path, fit, name):
    """The Monte Carlo example saved with a fit (line 44, item 4): the run's page takes that
    fit, as the batch command's does."""
    job = broken_copy("plate_surface_crack_mcs.prs", tmp_path, 44, 4, str(fit))
    result = kavro.Job.open(job).run_monte_carlo(samples=100, seed=3, threads=1)
    batch = run_batch("KAVRO_BATCH", job, tmp_path / "out", "--samples", "100", "--seed", "3")
    assert batch["exitStatus"] == 0
    assert result.fit == batch["fit"] == name
    assert result.fit_parameters is not None and result.fit_parameters.name == name
    assert result.fit_parameters.b > 0 and result.fit_parameters.t_max > 0
    assert result.summary["readouts"] == batch["readouts"]


def test_refusals_raise_with_the_programs_messages(tmp_path):
    broken = broken_copy("plate_surface_crack.prs", tmp_path, 4, 2, "x")
    batch = run_batch("KAVRO_BATCH", broken, tmp_path / "out")
    assert batch["exitStatus"] == 2
    with pytest.raises(kavro.JobError) as refused:
        kavro.Job.open(broken)
    assert isinstance(refused.value, ValueError)
    assert str(refused.value) == batch["message"]
    assert 'Line 4: item 2 "x"' in str(refused.value)

    # The sample count from 100 to 10^8, as the windows' box, --samples and --set take it.
    for samples in (99, 100_000_001):
        with pytest.raises(ValueError, match="from 100 to 100000000, not \"%d\"" % samples):
            kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs").run_monte_carlo(
                samples=samples)
    with pytest.raises(ValueError, match="run_monte_carlo"):
        kavro.Job.open(EXAMPLES / "plate_surface_crack_mcs.prs").run()
    with pytest.raises(kavro.JobError):
        kavro.Job.open(tmp_path / "no_such_job.prs")


def custom_law_copy(folder, segment3):
    """The custom-law example (three segments) with segment 3's line (C n Ktr) replaced."""
    folder.mkdir(parents=True, exist_ok=True)
    folder = copy_examples(folder)
    text = (EXAMPLES / "custom_law_centre.prs").read_bytes()
    assert text.count(b" 2.3E-13  4  30 ") == 1
    target = folder / "curve.prs"
    target.write_bytes(text.replace(b" 2.3E-13  4  30 ", segment3))
    return target


def test_a_custom_law_runs_on_the_segments_calculate_keeps(tmp_path):
    """Segment 3 given segment 2's slope is dropped as Calculate drops it: the life of two
    segments, 262139 cycles by the piecewise Paris integral of a centre crack (0.5 to 20 mm,
    200 MPa range: dK = dS sqrt(pi a)); segment 3 meeting segment 2 below its start is refused
    as Calculate refuses it, with kavro-batch's message."""
    def life(segments, ds=200.0, ai=0.5e-3, af=20e-3):
        total = 0.0
        for i, (c, n, k) in enumerate(segments):
            lo = max(ai, (k / ds) ** 2 / math.pi)
            hi = min(af, (segments[i + 1][2] / ds) ** 2 / math.pi) if i + 1 < len(segments) else af
            if hi > lo:
                p = 1 - n / 2
                total += (hi ** p - lo ** p) / (p * c * (ds * math.sqrt(math.pi)) ** n)
        return total

    merged = custom_law_copy(tmp_path / "merged", b" 2.3E-13  3  30 ")
    result = kavro.Job.open(merged).run()
    batch = run_batch("KAVRO_BATCH", merged, tmp_path / "merged" / "out")
    assert batch["exitStatus"] == 0 and result.cycles == batch["lifeCycles"], batch
    assert result.cycles == pytest.approx(life([(6.9e-14, 5, 4), (6.9e-12, 3, 10)]), rel=1e-3)

    unordered = custom_law_copy(tmp_path / "unordered", b" 8.625E-13  4  30 ")
    batch = run_batch("KAVRO_BATCH", unordered, tmp_path / "unordered" / "out")
    assert batch["exitStatus"] == 2
    with pytest.raises(kavro.JobError) as refused:
        kavro.Job.open(unordered).run()
    assert str(refused.value) == batch["message"]
    assert "Next transition Ktr should be greater" in str(refused.value)


def single(x):
    """x rounded to single precision, as the counter takes its points."""
    return float(np.float32(x))


def turning_points(points):
    """The peaks and valleys of a sequence (ASTM E1049-85): a point equal to the one kept before
    it merged with it, a point on the way from the one kept before it to the next dropped; the
    first and the last point stay."""
    kept = []
    for p in points:
        if kept and p == kept[-1]:
            continue
        if len(kept) >= 2 and (kept[-1] - kept[-2]) * (p - kept[-1]) > 0:
            kept[-1] = p
        else:
            kept.append(p)
    return kept


def span(a, b):
    """The range between two points, worked out in single precision as the counter compares."""
    return float(abs(np.float32(a) - np.float32(b)))


def e1049_rainflow(points):
    """ASTM E1049-85, 5.4.4, steps 1 to 6, over the peaks and valleys: X the newest range, Y the
    one before it; X >= Y counts Y, as one cycle (its points discarded) or, when Y holds the
    starting point, as half a cycle (the starting point discarded); every range left at the end
    is half a cycle. (range, mean, count) in the order counted."""
    stack, start, cycles = [], 0, []
    for p in turning_points([single(x) for x in points]):
        stack.append(p)
        while len(stack) - start >= 3:
            if span(stack[-1], stack[-2]) < span(stack[-2], stack[-3]):
                break
            a, b = stack[-3], stack[-2]
            if len(stack) - start == 3:
                cycles.append((abs(a - b), (a + b) / 2, 0.5))
                start += 1
            else:
                cycles.append((abs(a - b), (a + b) / 2, 1.0))
                del stack[-3:-1]
    rest = stack[start:]
    cycles += [(abs(a - b), (a + b) / 2, 0.5) for a, b in zip(rest, rest[1:])]
    return cycles


def four_point_rainflow(points):
    """The four-point form of rainflow counting (Amzallag et al. 1994), the other route to the
    same count: four points A B C D on top of a stack, B-C one cycle when its range is not larger
    than A-B nor C-D; every range of the residue left at the end half a cycle."""
    stack, cycles = [], []
    for p in turning_points([single(x) for x in points]):
        stack.append(p)
        while len(stack) >= 4:
            a, b, c, d = stack[-4:]
            if span(b, c) > span(a, b) or span(b, c) > span(c, d):
                break
            cycles.append((abs(b - c), (b + c) / 2, 1.0))
            del stack[-3:-1]
    cycles += [(abs(a - b), (a + b) / 2, 0.5) for a, b in zip(stack, stack[1:])]
    return cycles


def totals(cycles):
    """Cycles counted at each (range, mean): two halves at one range and mean make a cycle."""
    total = {}
    for r, m, n in cycles:
        total[(r, m)] = total.get((r, m), 0.0) + n
    return total


def seeded_signal(seed):
    """A seeded load signal that need not start at a peak or valley: whole numbers (ties and
    plateaus) or single values, with points on the way, repeated points and a first point
    anywhere between its neighbours."""
    rng = random.Random(seed)
    whole = seed % 2 == 0
    level = float(rng.randint(-20, 20)) if whole else rng.uniform(-500, 500)
    points = [level]
    for i in range(rng.randint(2, 400)):
        step = rng.randint(1, 30) if whole else rng.uniform(0.5, 300)
        target = level + step * (1 if (i + seed) % 2 == 0 else -1)
        for _ in range(rng.choice([0, 0, 1, 2])):  # on the way, or a plateau
            between = level + rng.random() * (target - level)
            points.append(float(round(between)) if whole else between)
            if rng.random() < 0.3:
                points.append(points[-1])
        points.append(target)
        level = target
    return points


@pytest.mark.parametrize("seed", range(40))
def test_rainflow_counts_as_the_plain_e1049_counter(seed):
    points = seeded_signal(seed)
    ranges, means, counts = kavro.rainflow(np.array(points))
    expected = e1049_rainflow(points)
    assert list(zip(ranges, means, counts)) == expected
    assert totals(expected) == totals(four_point_rainflow(points))
    # Every full cycle takes two peaks or valleys and every half cycle one, the last point none.
    assert sum(counts) == (len(turning_points([single(x) for x in points])) - 1) / 2


def test_rainflow_of_the_e1049_example():
    # The history of ASTM E1049-85, Fig. 6, and the standard's table of its count by range:
    # 3 half a cycle, 4 one and a half, 6 half, 8 one, 9 half.
    ranges, means, counts = kavro.rainflow([-2, 1, -3, 5, -1, 3, -4, 4, -2])
    by_range = {}
    for r, n in zip(ranges, counts):
        by_range[r] = by_range.get(r, 0.0) + n
    assert by_range == {3.0: 0.5, 4.0: 1.5, 6.0: 0.5, 8.0: 1.0, 9.0: 0.5}
    # The README's example, worked by hand: 20-60 closes inside 80-(-40) (range 40, mean 40);
    # 0-80 and 80-(-40) hold the start (half cycles of 80 and 120); -40 100 0 is the residue
    # (half cycles of 140 and 100).
    ranges, means, counts = kavro.rainflow([0, 80, 20, 60, -40, 100, 0])
    assert list(zip(ranges, means, counts)) == [
        (40.0, 40.0, 1.0), (80.0, 40.0, 0.5), (120.0, 20.0, 0.5), (140.0, 30.0, 0.5),
        (100.0, 50.0, 0.5)]


def test_rainflow_of_the_flight_history():
    # examples/zebhs.2: one flight from -20 up to 130 and back to -20, the 80 before the last
    # point on the way down. 39 peaks and valleys: 19 cycles in all, the ground-air-ground cycle
    # (150 MPa, mean 55) as the two half cycles of the residue -20 130 -20.
    text = (EXAMPLES / "zebhs.2").read_text(encoding="latin-1").splitlines()
    points = [float(line) for line in text[1:] if line.strip()]
    assert len(points) == 40 and points[-2:] == [80.0, -20.0]
    ranges, means, counts = kavro.rainflow(points)
    assert list(zip(ranges, means, counts)) == e1049_rainflow(points)
    assert sum(counts) == 19
    assert totals(zip(ranges, means, counts))[(150.0, 55.0)] == 1.0
    assert list(zip(ranges[-2:], counts[-2:])) == [(150.0, 0.5), (150.0, 0.5)]
    assert np.all(ranges[:-2] < 150) and np.all(counts[:-2] == 1.0)


@pytest.mark.parametrize("bad", [math.nan, math.inf, -math.inf, 1e39])
def test_rainflow_refuses_points_that_are_not_finite(bad):
    with pytest.raises(ValueError, match="point 2 is"):
        kavro.rainflow([0.0, 10.0, bad, 5.0])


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
