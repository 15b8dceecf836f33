"""The tiven module: notch jobs run as tiven-batch runs them."""
import numpy as np
import pytest

import tiven
from conftest import EXAMPLES, broken_copy, copy_examples, results_file_values, run_batch


def history_job(folder):
    """The notch example under loading record 2, the flight history of zebhs.2 (its lines 3 and
    14 to 16 as the history Monte Carlo example has them), deterministic: cycles, blocks and
    hours all differ."""
    job = copy_examples(folder) / "notch_history.ins"
    raw = (EXAMPLES / "notch_s355.ins").read_bytes().split(b"\r\n")
    history = (EXAMPLES / "notch_history_mcs.ins").read_bytes().split(b"\r\n")
    for i in (2, 13, 14, 15):
        raw[i] = history[i]
    job.write_bytes(b"\r\n".join(raw))
    return job


@pytest.mark.parametrize("history", [False, True], ids=["constant amplitude", "flight history"])
def test_life_equals_the_batch_command(tmp_path, history):
    job = history_job(tmp_path) if history else EXAMPLES / "notch_s355.ins"
    result = tiven.Job.open(job).run()
    batch = run_batch("TIVEN_BATCH", job, tmp_path / "out")
    assert batch["exitStatus"] == 0
    assert result.caption == batch["result"]
    assert not result.infinite and result.cycles is not None
    assert (result.cycles, result.blocks, result.hours) == (
        batch["lifeCycles"], batch["lifeBlocks"], batch["lifeHours"]), \
        "the life differs from tiven-batch's"
    assert (result.life, result.life_unit) == (batch["life"], batch["lifeUnit"])
    if history:
        assert result.cycles > result.blocks and result.hours is not None


def test_monte_carlo_lives_equal_the_batch_results_file(tmp_path):
    job = EXAMPLES / "notch_s355_mcs.ins"
    result = tiven.Job.open(job).run_monte_carlo(samples=100, seed=5, threads=2)
    batch = run_batch("TIVEN_BATCH", job, tmp_path, "--samples", "100", "--seed", "5")
    assert batch["exitStatus"] == 0
    file_values = results_file_values(tmp_path / "zp2pl.res", 100)
    np.testing.assert_array_equal(result.lives, np.array(file_values),
                                  err_msg="sample lives differ from tiven-batch's results file")
    assert (result.n, result.failures, result.run_outs) == (100, batch["failures"],
                                                            batch["runOuts"])
    assert result.reference_blocks == result.reference == batch["reference"]
    assert result.fit == batch["fit"] and result.mean == batch["mean"]
    # Every value beside its unit: the samples and To in blocks, the statistics in the page's
    # unit (cycles: a block of the constant amplitude is one cycle), the lives in cycles too.
    assert (result.sample_unit, result.reference_unit) == ("[blk]", "[blk]")
    assert result.mean_unit == result.standard_deviation_unit == batch["meanUnit"] == "[cyc]"
    assert result.cycles_per_block == 1
    np.testing.assert_array_equal(result.lives_cycles, result.lives * result.cycles_per_block)
    assert result.mean == pytest.approx(np.mean(result.lives_cycles), rel=1e-6)
    assert result.readouts[0].unit == "[cyc]" and result.readouts[0].pf == 0.01
    # A field of the record reaches the result without a line of the module: the run's
    # processor time.
    assert result.processor_seconds == result.summary["processorSeconds"] >= 0
    if result.fit_parameters is not None:
        assert result.fit_parameters.name == batch["fit"]


@pytest.mark.parametrize("fit,name", [(2, "Log-norm"), (3, "Weibull")])
def test_a_job_saved_with_a_fit_is_evaluated_with_it(tmp_path, fit, name):
    """The Monte Carlo example saved with a fit (line 31, item 4): the run's page takes that
    fit, as the batch command's does."""
    job = broken_copy("notch_s355_mcs.ins", tmp_path, 31, 4, str(fit))
    result = tiven.Job.open(job).run_monte_carlo(samples=500, seed=3, threads=1)
    batch = run_batch("TIVEN_BATCH", job, tmp_path / "out", "--samples", "500", "--seed", "3")
    assert batch["exitStatus"] == 0
    assert result.fit == batch["fit"] == name
    assert result.fit_parameters is not None and result.fit_parameters.name == name
    assert result.fit_parameters.b > 0 and result.fit_parameters.t_c > 0
    assert result.summary["readouts"] == batch["readouts"]


@pytest.mark.parametrize("line,item,text,told", [
    (3, 2, "x", "Line 3: varied parameter x: Type mismatch"),
    (11, 1, "0", "Line 11: Sf' 0: Sorry, Data Incorrect! (Sf' < 1)"),
])
def test_refusals_raise_with_the_programs_messages(tmp_path, line, item, text, told):
    broken = broken_copy("notch_s355.ins", tmp_path, line, item, text)
    batch = run_batch("TIVEN_BATCH", broken, tmp_path / "out")
    assert batch["exitStatus"] == 2
    with pytest.raises(tiven.JobError) as refused:
        tiven.Job.open(broken)
    assert isinstance(refused.value, ValueError)
    assert str(refused.value) == batch["message"]
    assert str(refused.value).endswith(told)


def test_a_database_loading_of_record_0_is_refused_as_the_batch_command_refuses_it(tmp_path):
    # notch_spectrum.ins with its loading's record (line 15: source 1, record 1) set to 0: no
    # record to take again, whatever the database beside it holds.
    job = broken_copy("notch_spectrum.ins", tmp_path, 15, 2, "0")
    batch = run_batch("TIVEN_BATCH", job, tmp_path / "out")
    assert batch["exitStatus"] == 2 and batch["ok"] is False
    with pytest.raises(tiven.JobError) as refused:
        tiven.Job.open(job)
    assert str(refused.value) == batch["message"]
    assert str(refused.value).endswith("Can't restore the Loading Data")


def test_a_run_the_job_does_not_make_is_refused():
    with pytest.raises(ValueError, match="run_monte_carlo"):
        tiven.Job.open(EXAMPLES / "notch_s355_mcs.ins").run()
    with pytest.raises(ValueError, match="run\\(\\)"):
        tiven.Job.open(EXAMPLES / "notch_s355.ins").run_monte_carlo()
    # The sample count from 100 to 10^8, as the windows' box, --samples and --set take it.
    for samples in (10, 100_000_001):
        with pytest.raises(ValueError, match="from 100 to 100000000, not \"%d\"" % samples):
            tiven.Job.open(EXAMPLES / "notch_s355_mcs.ins").run_monte_carlo(samples=samples)


def edited_copy(folder, line, items, text):
    """notch_s355.ins with the items `items` of line `line` replaced by `text`."""
    job = broken_copy("notch_s355.ins", folder, line, items[0], text)
    raw = job.read_bytes().split(b"\r\n")
    values = raw[line - 1].split()
    for i in items:
        values[i - 1] = text.encode()
    raw[line - 1] = b" " + b"  ".join(values) + b" "
    job.write_bytes(b"\r\n".join(raw))
    return job


# The field, its value, and where the job file holds it: Kt as the nominal Kt and the largest
# Kt of line 17, Sf' first on the material line 11.
@pytest.mark.parametrize("name,value,line,items", [
    ("Kt", 2.0, 17, [1, 3]),
    ("Sf'", 700.0, 11, [1]),
])
def test_a_set_field_runs_as_the_job_file_holding_it(tmp_path, name, value, line, items):
    job = tiven.Job.open(EXAMPLES / "notch_s355.ins")
    before = job.run().cycles
    job.set(name, value)
    assert job.get(name) == value
    result = job.run()
    batch = run_batch("TIVEN_BATCH", edited_copy(tmp_path, line, items, f"{value:g}"),
                      tmp_path / "out")
    assert batch["exitStatus"] == 0
    assert result.cycles == batch["lifeCycles"] != before, \
        name + " set runs otherwise than the job file holding it"


def test_fields_hold_the_job_files_values_and_refuse_what_their_boxes_refuse():
    job = tiven.Job.open(EXAMPLES / "notch_s355.ins")
    # Line 11: Sf' 765, b -.087, ef' .59, c -.58, K' 841.5, n' .15; line 12: E 206000.
    assert [job.get(n) for n in ("Kt", "Sf'", "K'", "E")] == [3, 765, 841.5, 206000]
    assert job.get("n'") == pytest.approx(0.15, rel=1e-6)
    assert {f.name for f in job.fields()} >= {"Kt", "Sr", "dS", "mean", "Sf'", "b", "E"}
    with pytest.raises(ValueError, match=r"^Kt \.5: Sorry, Data Incorrect! \(Kt <= 1\)$"):
        job.set("Kt", 0.5)
    assert job.get("Kt") == 3


def test_a_strain_loading_is_read_and_set_in_microstrain(tmp_path):
    # The strain example: 4000 microstrain range about a zero mean (held as 824 MPa = strain x
    # E), its boxes in microstrain; set to 3000 as tiven-batch --set sets it, and the life of a
    # strain amplitude of 0.0015 from the strain-life equation (bisected here, S355: Sf' 765
    # MPa, b -0.087, ef' 0.59, c -0.58, E 206000 MPa) within 1 %.
    job = tiven.Job.open(EXAMPLES / "notch_strain.ins")
    fields = {f.name: f for f in job.fields()}
    assert fields["dS"].unit == fields["mean"].unit == "[microstrain]"
    assert job.get("dS") == pytest.approx(4000, rel=1e-6)
    job.set("dS", 3000)
    assert job.get("dS") == pytest.approx(3000, rel=1e-6)
    result = job.run()
    batch = run_batch("TIVEN_BATCH", EXAMPLES / "notch_strain.ins", tmp_path / "out",
                      "--set", "dS=3000")
    assert batch["exitStatus"] == 0 and result.cycles == batch["lifeCycles"]
    lo, hi = 0.0, 20.0
    for _ in range(200):
        mid = (lo + hi) / 2
        at = 765 / 206000 * (10 ** mid) ** -0.087 + 0.59 * (10 ** mid) ** -0.58
        lo, hi = (mid, hi) if at > 0.0015 else (lo, mid)
    assert result.cycles == pytest.approx(10 ** lo / 2, rel=0.01)
