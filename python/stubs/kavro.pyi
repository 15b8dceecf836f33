# Type stubs of the module kavro (python/kavro_module.cpp). The results are plain namespaces;
# their shapes are declared here as protocols, the attributes those of the run's result record
# (docs/json.md) in snake case, each value beside its unit.
import os
from typing import Optional, Protocol, Sequence, Union

import numpy
import numpy.typing as npt

__version__: str

_Path = Union[str, "os.PathLike[str]"]
_Signal = Union[_Path, Sequence[float], Sequence[Sequence[float]], npt.NDArray[numpy.float64]]
_Array = npt.NDArray[numpy.float64]

class JobError(ValueError): ...
class RunError(RuntimeError): ...

class Field(Protocol):
    name: str
    unit: str
    meaning: str
    value: Optional[float]
    unused: Optional[str]

class AnCurve(Protocol):
    a: _Array
    c: _Array
    N: _Array
    K_A: _Array
    K_B: _Array
    two_point: bool

class KaTable(Protocol):
    a: _Array
    K_A: _Array
    F_A: _Array
    two_point: bool

class Figures(Protocol): ...

class AnFile(Protocol):
    write_frequency: Optional[float]
    rows_cut_short: bool

class FitParameters(Protocol):
    name: str
    a: float
    b: float
    t_max: float

class Readout(Protocol):
    pf: float
    pf_relation: str
    pf_text: str
    value: Optional[float]
    unit: str
    value_text: str
    quantity: str

class Result(Protocol):
    ok: bool
    program: str
    job: str
    analysis: str
    case: str
    result: str
    caption: str
    infinite: bool
    life: Optional[float]
    life_unit: str
    life_cycles: Optional[float]
    life_blocks: Optional[float]
    life_hours: Optional[float]
    cycles: Optional[float]
    blocks: Optional[float]
    hours: Optional[float]
    cycles_per_block: Optional[float]
    final_crack: Optional[float]
    figures: Optional[Figures]
    an_file: Optional[AnFile]
    an_curve: Optional[AnCurve]
    ka_table: Optional[KaTable]
    master_curve: None  # a record key of tiven's runs
    processor_seconds: float
    summary: dict[str, object]

class MonteCarloResult(Result, Protocol):
    evaluated: bool
    n: int
    failures: int
    run_outs: int
    lives: _Array
    lives_cycles: _Array
    sample_unit: str
    reference: Optional[float]
    reference_unit: str
    reference_value: Optional[float]
    mean: Optional[float]
    mean_unit: str
    standard_deviation: Optional[float]
    standard_deviation_unit: str
    fit: Optional[str]
    fit_parameters: Optional[FitParameters]
    readouts: list[Readout]

class Job:
    @staticmethod
    def open(path: _Path) -> Job: ...
    def fields(self) -> list[Field]: ...
    def get(self, name: str) -> Optional[float]: ...
    def set(self, name: str, value: float) -> None: ...
    def run(self, threads: Optional[int] = ..., history: Optional[_Signal] = ...,
            history_column: Optional[int] = ..., history_gate: Optional[float] = ...,
            history_scale: Optional[float] = ..., out: Optional[_Path] = ...) -> Result: ...
    def run_monte_carlo(self, samples: Optional[int] = ..., seed: Optional[int] = ...,
                        threads: Optional[int] = ..., out: Optional[_Path] = ...) -> MonteCarloResult: ...
    @property
    def monte_carlo(self) -> bool: ...
    @property
    def path(self) -> str: ...

def rainflow(points: Union[Sequence[float], _Array]) -> tuple[_Array, _Array, _Array]: ...
def surface_crack_sif(a: float, c: float, t: float, b: Optional[float] = ..., tension: float = ...,
                      bending: float = ...) -> tuple[float, float]: ...
