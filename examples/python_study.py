"""A short study with the Python modules kavro and tiven, cell by cell as in a notebook.

Run it with the modules on the path, from the build (after `cmake --build build`):
    PYTHONPATH=build/python python3 examples/python_study.py
or after `cmake --install` with the installed folder on PYTHONPATH (<libdir>/python3/dist-packages
under the prefix)."""
import pathlib

import numpy as np

import kavro
import tiven

here = pathlib.Path(__file__).resolve().parent
# The runs' files (summaries, a-N files, results files) go here, as kavro-batch --out writes them.
out = pathlib.Path.cwd() / "study_results"

# %% The README's example: the surface crack of a 10 mm plate as a Monte Carlo simulation.
job = kavro.Job.open(here / "plate_surface_crack_mcs.prs")
mc = job.run_monte_carlo(samples=100, seed=1, out=out)
print(mc.caption)
print(f"n = {mc.n}, failures = {mc.failures}, run-outs = {mc.run_outs}, fit: {mc.fit}")
lives = mc.lives  # in mc.sample_unit (blocks), in the results file's order
print(f"lives {mc.sample_unit}: min {lives.min():.4g}, median {np.median(lives):.4g}, "
      f"max {lives.max():.4g}")
print(f"in cycles ({mc.cycles_per_block} a block): median {np.median(mc.lives_cycles):.4g}; "
      f"mean {mc.mean:.4g} {mc.mean_unit}, standard deviation {mc.standard_deviation:.4g} "
      f"{mc.standard_deviation_unit}")

# %% The same plate, deterministic: its threshold of 4 MPa sqrt(m) keeps this crack from growing.
plate = kavro.Job.open(here / "plate_surface_crack.prs")
for f in plate.fields():
    print(f"  {f.name:6} {f.value:<10g} {f.unit:15} {f.meaning}")
print(plate.run(out=out).caption)

# %% Vary a field: the life over the threshold, and over the stress range without one.
for dkth in (0.0, 1.0, 1.5, 2.0):
    plate.set("dKth", dkth)
    cycles = plate.run(out=out).cycles  # None: the crack does not grow
    print(f"dKth = {dkth:3.1f}: " + (f"{cycles:.4g} cycles" if cycles else "no growth"))
plate.set("dKth", 0.0)
for ds in (80.0, 100.0, 120.0):
    plate.set("dS", ds)
    run = plate.run(out=out)
    rows = len(run.an_curve.a) if run.an_curve is not None else 0  # None: no growth
    print(f"dS = {ds:5.1f} MPa: {run.cycles:.4g} cycles, a-N curve of {rows} rows")

# %% The engine's tools on their own.
print("K at A and B [MPa sqrt(m)] of a 2 x 8 mm crack in 10 mm under 100 MPa:",
      kavro.surface_crack_sif(a=2.0, c=4.0, t=10.0, tension=100.0))
ranges, means, counts = kavro.rainflow([0, 80, 20, 60, -40, 100, 0])
print("rainflow ranges:", ranges, "means:", means, "counts:", counts)

# %% A notch of Kt 3 in S355 (tiven).
notch = tiven.Job.open(here / "notch_s355.ins").run(out=out)
print(notch.caption, "| cycles:", notch.cycles)

# %% The notch solve alone: Neuber and ESED at the root of that notch, first loading and a cycle.
s355 = {"E": 206000.0, "K'": 841.5, "n'": 0.15}
for method in ("neuber", "esed"):
    first = tiven.notch(3.0, 250.0, material=s355, method=method)
    cycle = tiven.notch(3.0, amplitude=200.0, mean=50.0, material=s355, method=method)
    print(f"{method:6}: S = 250 MPa -> sigma {first.stress:.1f} MPa, eps {first.strain:.5f}; "
          f"Sa 200, Sm 50 -> sigma_a {cycle.stress_amplitude:.1f} MPa, "
          f"eps_a {cycle.strain_amplitude:.5f}, sigma_m {cycle.mean_stress:.1f} MPa")
