#!/usr/bin/env bash
# Synthesises the whole sound set of Hand Clinic with sox (and the awk that
# every Debian system has) into OUTDIR/<Name>.ogg.
#
#   bash tools/make_sounds.sh OUTDIR
#
# Output is byte-identical from run to run: sox runs in repeatable mode (-R,
# fixed noise seeds) without dither (-D), the voice generator uses its own
# seeded noise and every "random" placement comes from a fixed LCG.
# Each clip is levelled to a loudness target under a peak ceiling, encoded,
# then decoded again and checked (length, peak, loop seam); any failure
# aborts and leaves OUTDIR untouched.
# HC_SOUNDS_REPORT=1 prints the length/peak/RMS/loudness table at the end.
set -euo pipefail
export LC_ALL=C   # '.' as decimal point for awk and printf

die() { echo "make_sounds: $*" >&2; exit 1; }
[[ $# -eq 1 && -n $1 ]] || die "usage: make_sounds.sh OUTDIR"
OUTDIR=$1
command -v sox >/dev/null || die "sox not found (Debian: sox libsox-fmt-all)"
command -v awk >/dev/null || die "awk not found"
sox -h 2>/dev/null | grep -qw vorbis || die "sox lacks Ogg Vorbis support (Debian: libsox-fmt-all)"

SR=44100
STEP=11025                 # one eighth note at 120 bpm, exactly in samples
W=$(mktemp -d "${TMPDIR:-/tmp}/hc_sounds.XXXXXX")
# HC_SOUNDS_KEEP=1 keeps the work folder (per-clip logs in log/) for debugging
if [[ ${HC_SOUNDS_KEEP:-0} == 1 ]]; then echo "make_sounds: keeping $W" >&2; else trap 'rm -rf "$W"' EXIT; fi
mkdir -p "$W/out" "$W/log" "$W/st" "$W/rep"

# ---------------------------------------------------------------- helpers ---

# sox in repeatable mode without dither; a clipped sample is a recipe bug.
sx() {
  local err
  if ! err=$(sox -R -D -V2 "$@" 2>&1 >/dev/null); then
    printf 'make_sounds: sox failed: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  if [[ $err == *clip* ]]; then
    printf 'make_sounds: sox clipped: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  [[ -z $err ]] || printf '%s\n' "$err" >&2
}
# syn OUT synth ... : generate from nothing at the project rate
syn() { local o=$1; shift; sx -r $SR -n "$o" "$@"; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# at OUT IN SECONDS : IN delayed by SECONDS
at() { sx "$2" "$1" pad "$3"; }
# mix OUT w1 f1 w2 f2 ... : weighted sum (weights should add up to <= 1)
mix() {
  local o=$1 a=(); shift
  while (($#)); do a+=(-v "$1" "$2"); shift 2; done
  if ((${#a[@]} == 3)); then sx "${a[@]}" "$o"; else sx -m "${a[@]}" "$o"; fi
}
samples() { soxi -s "$1"; }
# Loop builders. wrapadd folds everything past LEN samples back onto the
# start (exact for event-based loops: tails of late events ring into the
# next pass). xfold cross-fades the LEN.. LEN+XF tail into the head with an
# equal-power curve (for noise beds, which never repeat by themselves).
wrapadd() {
  local in=$1 out=$2 len=$3
  sx "$in" "$out.a.sox" trim 0 "${len}s"
  sx "$in" "$out.b.sox" trim "${len}s"
  (($(samples "$out.b.sox") < len)) || die "wrapadd: tail of $in longer than the loop"
  sx -m -v 1 "$out.a.sox" -v 1 "$out.b.sox" "$out"
}
xfold() {
  local in=$1 out=$2 len=$3 xf=$4
  (($(samples "$in") >= len + xf)) || die "xfold: $in shorter than loop + crossfade"
  sx "$in" "$out.a.sox" trim 0 "${len}s" fade q "${xf}s"
  sx "$in" "$out.b.sox" trim "${len}s" "${xf}s" fade q 0 0 "${xf}s"
  sx -m -v 1 "$out.a.sox" -v 1 "$out.b.sox" "$out"
}

# Note names (C4, F#5, Bb3) to Hz, equal temperament, A4 = 440.
declare -A HZ
while read -r n f; do HZ[$n]=$f; done < <(awk 'BEGIN {
  split("C C# D D# E F F# G G# A A# B", nm, " "); split("C Db D Eb E F Gb G Ab A Bb B", fl, " ")
  for (o = 0; o <= 8; o++) for (i = 1; i <= 12; i++) {
    m = 12 * (o + 1) + i - 1; f = 440 * exp(log(2) * (m - 69) / 12)
    printf "%s%d %.4f\n", nm[i], o, f; if (fl[i] != nm[i]) printf "%s%d %.4f\n", fl[i], o, f }
}')
hz() { [[ -n ${HZ[$1]:-} ]] || die "unknown note '$1'"; printf '%s' "${HZ[$1]}"; }

# Harmonic source with a smooth pitch contour, vowel formants that glide
# between targets, and breath noise: sox cannot bend the pitch of an
# oscillator smoothly, so this small generator makes the raw voice and sox
# does the rest. Curves are "time:value" lists, eased between points.
cat > "$W/voice.awk" <<'AWK'
function ease(u) { return u * u * (3 - 2 * u) }
function parse(s, T, X,   n, i, p, kv) {
  n = split(s, p, " ")
  for (i = 1; i <= n; i++) { split(p[i], kv, ":"); T[i] = kv[1] + 0; X[i] = kv[2] }
  return n
}
function seg(t, T, n,   i) {
  if (t <= T[1]) { U = 0; return 1 }
  for (i = 1; i < n; i++) if (t < T[i + 1]) { U = ease((t - T[i]) / (T[i + 1] - T[i])); return i }
  U = 0; return n
}
function curve(t, T, X, n,   i) {
  i = seg(t, T, n); if (i == n) return X[n] + 0
  return X[i] + (X[i + 1] - X[i]) * U
}
function vowel(t,   i, j, a, b) {
  i = seg(t, VT, nv); a = VX[i]; b = (i < nv) ? VX[i + 1] : a
  if (!((a, 1) in VF) || !((b, 1) in VF)) { print "voice.awk: unknown vowel " a "/" b > "/dev/stderr"; exit 2 }
  for (j = 1; j <= 3; j++) {
    F[j] = (VF[a, j] + (VF[b, j] - VF[a, j]) * U) * scale
    G[j] = VG[a, j] + (VG[b, j] - VG[a, j]) * U
  }
}
function def(name, s,   v, j) { split(s, v, " "); for (j = 1; j <= 3; j++) { VF[name, j] = v[j]; VG[name, j] = v[j + 3] } }
function rnd() { seed = (seed * 16807) % 2147483647; return seed / 1073741823.5 - 1 }
BEGIN {
  # F1 F2 F3 and their weights; "m" is a closed-mouth hum, "n" a neutral "uh"
  def("a", "800 1200 2500 1 .7 .3");  def("o", "500 850 2500 1 .5 .15")
  def("u", "330 800 2300 1 .3 .08");  def("e", "480 1900 2600 1 .55 .35")
  def("i", "300 2300 3000 1 .45 .35"); def("m", "260 1300 2400 1 .06 .03")
  def("n", "600 1300 2400 1 .5 .2")
  np = parse(P, PT, PX); for (i = 1; i <= np; i++) PX[i] = log(PX[i])
  nv = parse(V, VT, VX); na = parse(A, AT, AX); nn = (N == "") ? 0 : parse(N, NT, NX)
  split("60 90 140", BW)
  twopi = 2 * atan2(0, -1); ns = int(dur * sr + 0.5); th = 0; peak = 0
  y1 = y2 = z1 = z2 = 0; seed = 12345
  for (n = 0; n < ns; n++) {
    if (n % 16 == 0) {           # control rate: pitch, vowel and levels
      t = n / sr
      f = exp(curve(t, PT, PX, np))
      d = (t > von) ? vc * ((t - von) / 0.15 < 1 ? (t - von) / 0.15 : 1) : 0
      f *= exp(log(2) * d * sin(twopi * vr * t) / 1200)
      amp = curve(t, AT, AX, na); nz = (nn > 0) ? curve(t, NT, NX, nn) : 0
      vowel(t)
      K = int(fmax / f); if (K > 48) K = 48; if (K < 1) K = 1
      for (k = 1; k <= K; k++) {
        hf = k * f; g = plain ? 1 : 0.02
        if (!plain) for (j = 1; j <= 3; j++) { x = (hf - F[j]) / (BW[j] * scale + 0.25 * f); g += G[j] / (1 + x * x) }
        H[k] = g * exp(-tilt * log(k))
      }
      r = exp(-3.14159 * 400 / sr); c1 = 2 * r * cos(twopi * F[2] / sr); c2 = 2 * r * cos(twopi * F[3] / sr)
    }
    th += twopi * f / sr; if (th > twopi) th -= twopi
    c = 2 * cos(th); sp = 0; sc = sin(th); s = 0
    for (k = 1; k <= K; k++) { s += H[k] * sc; sn = c * sc - sp; sp = sc; sc = sn }
    s *= amp
    if (nz > 0) {                # breath: noise through the upper formants
      w = rnd(); y = c1 * y1 - r * r * y2 + w; y2 = y1; y1 = y
      z = c2 * z1 - r * r * z2 + w; z2 = z1; z1 = z
      s += nz * (y + 0.6 * z) * (1 - r) * 0.15
    }
    out[n] = s; if (s > peak) peak = s; if (-s > peak) peak = -s
  }
  printf "; Sample Rate %d\n; Channels 1\n", sr
  g = (peak > 0) ? 0.5 / peak : 0
  for (n = 0; n < ns; n++) printf "0 %.6f\n", out[n] * g
}
AWK
# voice OUT DUR SCALE TILT FMAX PLAIN VIB_HZ VIB_CENTS VIB_ONSET PITCH VOWELS AMP [BREATH]
voice() {
  awk -v sr=$SR -v dur="$2" -v scale="$3" -v tilt="$4" -v fmax="$5" -v plain="$6" \
      -v vr="$7" -v vc="$8" -v von="$9" -v P="${10}" -v V="${11}" -v A="${12}" -v N="${13:-}" \
      -f "$W/voice.awk" > "$1.dat"
  sx "$1.dat" "$1"
  rm -f "$1.dat"
}

# Percussive tone: fast attack, exponential decay (sox's "l" fade falls
# 100 dB over its length, so DECAY is roughly the time to silence).
# ping OUT LEN DECAY FREQ [w2 f2-ratio [w3 f3-ratio]] [-- more effects]
ping() {
  local o=$1 len=$2 dec=$3 f=$4; shift 4
  local tones=(sine "$f") mixs="1v1" w1=1 i=2 fx=()
  local ws=() rs=() j
  while (($#)) && [[ $1 != -- ]]; do ws+=("$1"); rs+=("$2"); shift 2; done
  [[ ${1:-} == -- ]] && { shift; fx=("$@"); }
  if ((${#ws[@]})); then
    local e=1; for j in "${ws[@]}"; do e+=" - $j"; done
    w1=$(calc "$e"); mixs="1v$w1"
    for j in "${!ws[@]}"; do tones+=(sine "$(calc "$f * ${rs[j]}")"); mixs+=",${i}v${ws[j]}"; i=$((i + 1)); done
  fi
  syn "$o" synth "$len" "${tones[@]}" remix "$mixs" fade h 0.002 fade l 0 0 "$dec" "${fx[@]}"
}
# noiseburst OUT LEN TYPE [effects...]
noiseburst() { local o=$1 len=$2 ty=$3; shift 3; syn "$o" synth "$len" "$ty" "$@"; }

# Deterministic scatter: N lines "time value" from a fixed LCG.
scatter() { # COUNT T0 T1 V0 V1 SEED [RISE]  (RISE: value climbs with time)
  awk -v n="$1" -v t0="$2" -v t1="$3" -v v0="$4" -v v1="$5" -v s="$6" -v rise="${7:-0}" 'BEGIN {
    for (i = 0; i < n; i++) {
      s = (s * 16807) % 2147483647; u = s / 2147483647
      s = (s * 16807) % 2147483647; r = s / 2147483647
      t = t0 + (t1 - t0) * (i + 0.8 * u) / n
      v = rise ? v0 + (v1 - v0) * ((t - t0) / (t1 - t0)) * (0.8 + 0.4 * r) : v0 + (v1 - v0) * r
      printf "%.4f %.2f\n", t, v }
  }'
}
# One rising bubble "blip" at frequency F (the pitch climbs as it rises).
blip() { # OUT F LEN
  syn "$1" synth "$3" sine "$2-$(calc "$2 * 1.7")" fade h 0.003 fade l 0 0 "$3"
}
# bubbles OUT DIR COUNT T0 T1 F0 F1 SEED RISE LEN : scattered blips mixed
bubbles() {
  local o=$1 d=$2 files=() k=0 t f
  mkdir -p "$d"
  while read -r t f; do
    blip "$d/b$k.sox" "$f" "${10}"
    at "$d/p$k.sox" "$d/b$k.sox" "$t"
    files+=(-v 0.3 "$d/p$k.sox"); k=$((k + 1))
  done < <(scatter "$3" "$4" "$5" "$6" "$7" "$8" "$9")
  sx -m "${files[@]}" "$o"
}

# ------------------------------------------------------------------- BGM ---
# 120 bpm, 16 bars of 4/4 on an eighth-note grid (128 steps = 32 s exactly).
# Each token is NOTE:EIGHTHS (r = rest, chords joined with +). Every note is
# rendered to exactly its grid length, so tracks concatenate sample-exact;
# the reverb tail past bar 16 is folded onto bar 1 for a seamless loop.
BGM_MEL="E5:1 G5:1 C6:2 G5:1 E5:1 G5:2  A5:2 C6:1 A5:1 E5:2 r:2
 F5:1 A5:1 C6:2 A5:1 F5:1 A5:2  B5:1 A5:1 G5:1 D5:1 G5:2 r:2
 E5:1 G5:1 C6:2 D6:1 C6:1 G5:2  A5:1 C6:1 E6:2 D6:1 C6:1 A5:2
 F5:1 A5:1 D6:2 B5:1 G5:1 D6:2  C6:3 G5:1 E5:1 D5:1 C5:2
 A5:1 C6:1 A5:1 F5:1 A5:2 C6:2  B5:1 D6:1 B5:1 G5:1 B5:2 D6:2
 G5:1 B5:1 E6:2 D6:1 B5:1 G5:2  A5:1 C6:1 E6:1 C6:1 A5:2 E5:2
 F5:1 G5:1 A5:2 C6:1 A5:1 F5:2  G5:1 A5:1 B5:2 D6:1 B5:1 G5:2
 E5:1 G5:1 C6:1 E6:1 D6:1 C6:1 G5:2  B5:2 A5:1 G5:1 F5:1 E5:1 D5:2"
BGM_CHORDS=(C Am F G C Am DmG C F G Em Am F G C G)
declare -A ROOT=([C]="C3 G2" [Am]="A2 E3" [F]="F2 C3" [G]="G2 D3" [Em]="E2 B2" [DmG]="D3 G2")
declare -A TRIAD=([C]="C4+E4+G4" [Am]="A3+C4+E4" [F]="F3+A3+C4" [G]="G3+B3+D4" [Em]="E4+G4+B3" [Dm]="D4+F4+A3")

# Each instrument renders NOTE LEN_EIGHTHS -> OUT, exactly LEN*STEP samples.
fit() { # IN OUT N : pad/trim to N samples and close with a short release
  local have; have=$(samples "$1")
  if ((have < $3)); then sx "$1" "$2" pad 0 "$(($3 - have))s" fade t 0 0 441s
  else sx "$1" "$2" trim 0 "$3s" fade t 0 0 441s; fi
}
inst_mar() { # marimba: fundamental + fast-dying 4th partial + mallet knock
  local n=$1 len=$2 o=$3 f
  [[ $n == r ]] && { sx -r $SR -n -c 1 "$o" trim 0 "$((len * STEP))s"; return; }
  f=$(hz "$n")
  syn "$o.f.sox" synth 2.4 sine "$f" fade h 0.002 fade l 0 0 2.4
  syn "$o.p.sox" synth 0.5 sine "$(calc "$f * 3.93")" fade h 0.001 fade l 0 0 0.5
  syn "$o.k.sox" synth 0.02 pinknoise vol 0.5 lowpass 2500 fade l 0 0 0.02
  mix "$o.m.sox" 0.72 "$o.f.sox" 0.2 "$o.p.sox" 0.08 "$o.k.sox"
  fit "$o.m.sox" "$o" $((len * STEP))
  rm -f "$o".?.sox
}
inst_bass() { # round plucked bass: sine + a little triangle, low-passed
  local n=$1 len=$2 o=$3 f
  [[ $n == r ]] && { sx -r $SR -n -c 1 "$o" trim 0 "$((len * STEP))s"; return; }
  f=$(hz "$n")
  syn "$o.m.sox" synth 4 sine "$f" triangle "$f" remix 1v0.75,2v0.25 lowpass 700 fade h 0.008 fade l 0 0 4
  fit "$o.m.sox" "$o" $((len * STEP))
  rm -f "$o.m.sox"
}
inst_pluck() { # soft plucked off-beat chord
  local n=$1 len=$2 o=$3 tones=() x
  [[ $n == r ]] && { sx -r $SR -n -c 1 "$o" trim 0 "$((len * STEP))s"; return; }
  for x in ${n//+/ }; do tones+=(pluck "$(hz "$x")"); done
  syn "$o.m.sox" synth 1.2 "${tones[@]}" remix - lowpass 2200 fade h 0.004 fade l 0 0 1.2
  fit "$o.m.sox" "$o" $((len * STEP))
  rm -f "$o.m.sox"
}
inst_pad() { # warm sustained chord under each bar
  local n=$1 len=$2 o=$3 tones=() x
  for x in ${n//+/ }; do tones+=(triangle "$(hz "$x")"); done
  syn "$o.m.sox" synth "$(calc "$len * $STEP / $SR")" "${tones[@]}" remix - lowpass 1200 \
    tremolo 4 12 fade q 0.25 0 0.3
  fit "$o.m.sox" "$o" $((len * STEP))
  rm -f "$o.m.sox"
}
inst_drum() { # k = kick + shaker, w = woodblock + shaker, h = shaker
  local n=$1 len=$2 o=$3 d=$W/bgm
  [[ -e $d/hat.sox ]] || {
    syn "$d/hat.sox" synth 0.05 whitenoise vol 0.5 highpass 6000 lowpass 11000 fade h 0.001 fade l 0 0 0.05
    syn "$d/kick.sox" synth 0.22 sine 110-42 fade h 0.002 fade l 0 0 0.25
    syn "$d/wood.sox" synth 0.07 sine 1320 sine 2750 remix 1v0.75,2v0.25 fade h 0.001 fade l 0 0 0.07
  }
  case $n in
    k) mix "$o.m.sox" 0.75 "$d/kick.sox" 0.25 "$d/hat.sox" ;;
    w) mix "$o.m.sox" 0.55 "$d/wood.sox" 0.25 "$d/hat.sox" ;;
    h) mix "$o.m.sox" 0.35 "$d/hat.sox" ;;
    *) die "unknown drum '$n'" ;;
  esac
  fit "$o.m.sox" "$o" $((len * STEP))
  rm -f "$o.m.sox"
}
track() { # INSTRUMENT "TOKENS" OUT : render and concatenate one track
  local inst=$1 out=$3 files=() tok n len f total=0
  for tok in $2; do
    n=${tok%%:*}; len=${tok##*:}
    f="$W/bgm/${inst}_${n//[#+]/_}_$len.sox"
    [[ -e $f ]] || "inst_$inst" "$n" "$len" "$f"
    files+=("$f"); total=$((total + len))
  done
  ((total == 128)) || die "BGM track $inst has $total eighths, expected 128"
  sx "${files[@]}" "$out"
}
snd_BGM() {
  local d=$W/bgm bass="" chords="" pad="" drums="" c r1 r2 t1 t2 pids=() p
  mkdir -p "$d"
  for c in "${BGM_CHORDS[@]}"; do
    read -r r1 r2 <<<"${ROOT[$c]}"
    if [[ $c == DmG ]]; then
      bass+=" $r1:3 A2:1 $r2:3 D3:1"; t1=${TRIAD[Dm]}; t2=${TRIAD[G]}
    else
      bass+=" $r1:3 $r1:1 $r2:3 $r2:1"; t1=${TRIAD[$c]}; t2=$t1
    fi
    chords+=" r:1 $t1:1 r:1 $t1:1 r:1 $t2:1 r:1 $t2:1"
    [[ $c == DmG ]] && pad+=" $t1:4 $t2:4" || pad+=" $t1:8"
    drums+=" k:1 h:1 w:1 h:1 k:1 h:1 w:1 h:1"
  done
  track mar "$BGM_MEL" "$d/mel.sox" & pids+=($!)
  track bass "$bass" "$d/bass.sox" & pids+=($!)
  track pluck "$chords" "$d/chords.sox" & pids+=($!)
  track pad "$pad" "$d/pad.sox" & pids+=($!)
  track drum "$drums" "$d/drums.sox" & pids+=($!)
  for p in "${pids[@]}"; do wait "$p"; done
  # gentle stereo: marimba a little left, plucks a little right, rest centred
  sx "$d/mel.sox" "$d/mel2.sox" remix 1v0.9 1v0.65
  sx "$d/chords.sox" "$d/chords2.sox" remix 1v0.6 1v0.9
  sx "$d/bass.sox" "$d/bass2.sox" remix 1 1
  sx "$d/pad.sox" "$d/pad2.sox" remix 1 1
  sx "$d/drums.sox" "$d/drums2.sox" remix 1v0.95 1v0.85
  sx -m -v 0.36 "$d/mel2.sox" -v 0.22 "$d/bass2.sox" -v 0.16 "$d/chords2.sox" \
        -v 0.08 "$d/pad2.sox" -v 0.18 "$d/drums2.sox" "$d/dry.sox"
  sx "$d/dry.sox" "$d/wet.sox" highpass 30 pad 0 3 reverb 35 60 70 80 8
  wrapadd "$d/wet.sox" "$W/BGM.sox" $((128 * STEP))
}

# ------------------------------------------------------------ UI sounds ---
snd_Button() {
  syn "$W/Button.sox" synth 0.08 sine 1100-420 sine 550-210 remix 1v0.7,2v0.3 \
    fade h 0.002 fade l 0 0 0.085
}
snd_Win() { # "da-da-da-daaa" brass-like arpeggio, harmony joins, sparkles on top
  local d=$W/win; mkdir -p "$d"
  voice "$d/lead.sox" 1.9 1.5 0.9 6000 0 6 30 0.6 \
    "0:523 0.12:523 0.135:659 0.25:659 0.265:784 0.38:784 0.40:1047 1.9:1047" \
    "0:o 0.03:a 1.9:a" \
    "0:0 0.015:1 0.11:0.7 0.13:0.9 0.24:0.7 0.26:0.9 0.37:0.7 0.41:1 1.3:0.8 1.9:0"
  voice "$d/h1.sox" 1.5 1.5 1.0 6000 0 5.5 25 0.25 "0:659 1.5:659" "0:o 0.05:a 1.5:a" "0:0 0.05:1 0.9:0.8 1.5:0"
  voice "$d/h2.sox" 1.5 1.5 1.0 6000 0 6.5 25 0.3 "0:784 1.5:784" "0:o 0.05:a 1.5:a" "0:0 0.05:1 0.9:0.8 1.5:0"
  at "$d/h1p.sox" "$d/h1.sox" 0.4; at "$d/h2p.sox" "$d/h2.sox" 0.4
  ping "$d/s1.sox" 0.6 0.6 "$(hz C7)" 0.2 2; at "$d/s1p.sox" "$d/s1.sox" 0.45
  ping "$d/s2.sox" 0.6 0.6 "$(hz E7)" 0.2 2; at "$d/s2p.sox" "$d/s2.sox" 0.55
  ping "$d/s3.sox" 0.8 0.8 "$(hz G7)" 0.2 2; at "$d/s3p.sox" "$d/s3.sox" 0.65
  local i ns=(C6 E6 G6 C7) ts=(0 0.13 0.265 0.4) mal=()
  for i in 0 1 2 3; do   # mallet doubling makes the arpeggio sparkle
    ping "$d/k$i.sox" 0.4 0.4 "$(hz "${ns[i]}")" 0.15 3.93; at "$d/kp$i.sox" "$d/k$i.sox" "${ts[i]}"
    mal+=(0.06 "$d/kp$i.sox")
  done
  mix "$d/m.sox" 0.36 "$d/lead.sox" 0.14 "$d/h1p.sox" 0.14 "$d/h2p.sox" "${mal[@]}" \
      0.04 "$d/s1p.sox" 0.04 "$d/s2p.sox" 0.04 "$d/s3p.sox"
  sx "$d/m.sox" "$W/Win.rv.sox" highpass 120 pad 0 0.3 reverb 30 50 60 100 0 -4
  sx "$W/Win.rv.sox" "$W/Win.sox" trim 0 2.05 fade t 0 2.05 0.2
}
snd_Lost() { # soft muted "wah wah wah waah", falling, no harsh edges
  voice "$W/Lost.raw.sox" 1.8 1.1 1.3 4000 0 5 35 1.3 \
    "0:392 0.37:392 0.40:370 0.77:370 0.80:349 1.17:349 1.20:330 1.5:330 1.8:300" \
    "0:u 0.12:a 0.3:o 0.4:u 0.52:a 0.7:o 0.8:u 0.92:a 1.1:o 1.2:u 1.35:a 1.65:o 1.8:u" \
    "0:0 0.03:1 0.3:0.8 0.37:0.1 0.42:1 0.7:0.8 0.77:0.1 0.82:1 1.1:0.8 1.17:0.1 1.23:1 1.55:0.7 1.8:0"
  sx "$W/Lost.raw.sox" "$W/Lost.rv.sox" highpass 100 lowpass 3500 pad 0 0.2 reverb 25 60 50 100 0 -6
  sx "$W/Lost.rv.sox" "$W/Lost.sox" trim 0 1.85 fade t 0 1.85 0.1
}
snd_FDBtn() { # bright coin tap on a soft bag
  local d=$W/fdb; mkdir -p "$d"
  ping "$d/a.sox" 0.2 0.2 "$(hz A6)" 0.3 2.76 0.1 5.4
  noiseburst "$d/t.sox" 0.03 pinknoise vol 0.5 bandpass 2500 1.2q fade h 0.001 fade l 0 0 0.03
  mix "$W/FDBtn.sox" 0.8 "$d/a.sox" 0.2 "$d/t.sox"
}
snd_CarStart() { # starter chugs, then a small engine revs up and settles
  local d=$W/car; mkdir -p "$d"
  noiseburst "$d/st.sox" 0.4 brownnoise vol 0.5 lowpass 900 tremolo 13 90 fade h 0.02 0 0.1
  syn "$d/eng.sox" synth 0.75 square 28-64 sawtooth 90-190 remix 1v0.35,2v0.65 vol 0.5 \
    lowpass 1400 highpass 90 overdrive 8 vol 0.7 lowpass 3000 fade h 0.04 0 0.3
  at "$d/engp.sox" "$d/eng.sox" 0.28
  mix "$d/m.sox" 0.4 "$d/st.sox" 0.6 "$d/engp.sox"
  sx "$d/m.sox" "$W/CarStart.sox" trim 0 1.03
}
snd_SmallParticle() { # five quick high glints
  local d=$W/sp fs=(C7 E7 G7 B7 C8) ts=(0 0.045 0.09 0.15 0.21) i args=()
  mkdir -p "$d"
  for i in "${!fs[@]}"; do
    ping "$d/p$i.sox" 0.18 0.18 "$(hz "${fs[i]}")" 0.15 2 -- tremolo 31 40
    at "$d/q$i.sox" "$d/p$i.sox" "${ts[i]}"; args+=(0.2 "$d/q$i.sox")
  done
  mix "$d/m.sox" "${args[@]}"
  sx "$d/m.sox" "$W/SmallParticle.rv.sox" pad 0 0.1 reverb 30 40 30 100 0 -6
  sx "$W/SmallParticle.rv.sox" "$W/SmallParticle.sox" trim 0 0.42 fade t 0 0.42 0.08
}
snd_jump() { # springy "boing": rising, wobbling, decaying
  voice "$W/jump.raw.sox" 0.42 1 2.2 2500 1 15 130 0.04 "0:170 0.07:400 0.42:340" "0:a 0.42:a" \
    "0:0 0.008:1 0.15:0.65 0.42:0"
  sx "$W/jump.raw.sox" "$W/jump.sox" highpass 80
}

# ----------------------------------------------------------- ride sounds ---
snd_Heart() { # heart picked up: a bright two-note "bling" with a glint on top
  local d=$W/ht; mkdir -p "$d"
  ping "$d/a.sox" 0.12 0.12 "$(hz E6)" 0.25 2
  ping "$d/b.sox" 0.34 0.34 "$(hz B6)" 0.25 2 0.1 3
  ping "$d/g.sox" 0.2 0.2 "$(hz E7)" 0.2 2 -- tremolo 29 40
  at "$d/bp.sox" "$d/b.sox" 0.07; at "$d/gp.sox" "$d/g.sox" 0.11
  mix "$d/m.sox" 0.4 "$d/a.sox" 0.45 "$d/bp.sox" 0.12 "$d/gp.sox"
  sx "$d/m.sox" "$W/Heart.sox" pad 0 0.02 trim 0 0.42
}
snd_Splash() { # driving through a puddle: a wet whoosh and a few bubbles
  local d=$W/spl; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.5 pinknoise vol 0.6 bandpass 1800 0.9q fade h 0.01 0 0.4
  noiseburst "$d/h.sox" 0.25 whitenoise vol 0.4 highpass 4000 fade h 0.003 0 0.22
  bubbles "$d/b.sox" "$d/bb" 6 0.05 0.4 500 1100 4242 0 0.06
  mix "$d/m.sox" 0.5 "$d/n.sox" 0.15 "$d/h.sox" 0.35 "$d/b.sox"
  sx "$d/m.sox" "$W/Splash.sox" fade t 0 0.5 0.08
}
snd_Siren() { # a friendly "nee-naw" twice, soft and round
  local d=$W/sir i parts=(); mkdir -p "$d"
  for i in 0 1 2 3; do
    local f; if ((i % 2)); then f=$(hz A5); else f=$(hz E5); fi
    syn "$d/t$i.sox" synth 0.3 triangle "$f" sine "$(calc "$f * 2")" remix 1v0.8,2v0.2 \
      tremolo 7 25 fade h 0.02 0.3 0.05
    parts+=("$d/t$i.sox")
  done
  sx "${parts[@]}" "$d/m.sox"
  sx "$d/m.sox" "$W/Siren.sox" lowpass 3500 highpass 150
}

# ---------------------------------------------------------- tool sounds ---
snd_spray() {
  syn "$W/spray.sox" synth 0.6 whitenoise vol 0.3 highpass 2500 equalizer 6500 1q 5 lowpass 11000 \
    tremolo 23 15 fade h 0.02 0 0.22
}
snd_throatspray() {
  syn "$W/throatspray.sox" synth 0.3 whitenoise vol 0.3 highpass 3000 equalizer 5500 1q 5 lowpass 10000 \
    tremolo 31 20 fade h 0.01 0 0.14
}
snd_swab() { # soft back-and-forth rub, 3 strokes per loop
  syn "$W/swab.src.sox" synth 1.0 pinknoise vol 0.5 highpass 300 lowpass 2200 tremolo 5 70
  sx "$W/swab.src.sox" "$W/swab.tr.sox" trim 0.3
  xfold "$W/swab.tr.sox" "$W/swab.sox" $((SR * 6 / 10)) 4410
}
snd_rasp() { # nail file: two gritty strokes per loop
  syn "$W/rasp.src.sox" synth 1.3 whitenoise vol 0.5 bandpass 3800 0.9q lowpass 7500 tremolo 2.5 85 tremolo 120 45
  sx "$W/rasp.src.sox" "$W/rasp.tr.sox" trim 0.4
  xfold "$W/rasp.tr.sox" "$W/rasp.sox" $((SR * 8 / 10)) 4410
}
snd_dryer() { # motor hum (exactly periodic over 2 s) + airflow (cross-faded)
  local d=$W/dry L=$((SR * 2)); mkdir -p "$d"
  syn "$d/hum.sox" synth 2.5 sawtooth 120 sine 480 remix 1v0.8,2v0.2 lowpass 700
  sx "$d/hum.sox" "$d/humt.sox" trim 0.5 "${L}s"
  syn "$d/air.sox" synth 2.8 pinknoise vol 0.5 highpass 400 lowpass 5000 tremolo 1 10
  sx "$d/air.sox" "$d/airt.sox" trim 0.5
  xfold "$d/airt.sox" "$d/airl.sox" $L 8820
  mix "$W/dryer.sox" 0.35 "$d/humt.sox" 0.65 "$d/airl.sox"
}
snd_drill() { # gentle high buzz, all partials whole-numbered per 1 s loop
  local d=$W/drl L=$SR; mkdir -p "$d"
  syn "$d/b.sox" synth 1.5 sawtooth 880 sine 220 remix 1v0.6,2v0.4 lowpass 2600 tremolo 40 25
  sx "$d/b.sox" "$W/drill.sox" trim 0.5 "${L}s"
}
snd_xray() { # soft scanner hum with a slow shimmer, loops every 2 s
  syn "$W/xray.sox" synth 2 sine 220 sine 330 sine 440 sine 1760 remix 1v0.45,2v0.25,3v0.15,4v0.15 \
    tremolo 2 30
}
snd_blender() { # bubbling cauldron: scattered blips over a low simmer
  local d=$W/bl L=$((SR * 2)); mkdir -p "$d"
  bubbles "$d/ev.sox" "$d/e" 18 0 2 260 620 7 0 0.09
  sx "$d/ev.sox" "$d/evp.sox" highpass 40 pad 0 0.2
  wrapadd "$d/evp.sox" "$d/evl.sox" $L
  syn "$d/sim.sox" synth 2.6 brownnoise vol 0.5 lowpass 350 highpass 40 tremolo 3 50
  sx "$d/sim.sox" "$d/simt.sox" trim 0.4
  xfold "$d/simt.sox" "$d/siml.sox" $L 8820
  mix "$W/blender.sox" 0.7 "$d/evl.sox" 0.3 "$d/siml.sox"
}
snd_pour() { # stream hiss plus bubbles that climb as the cup fills
  local d=$W/pour; mkdir -p "$d"
  bubbles "$d/ev.sox" "$d/e" 30 0.04 1.1 450 1000 11 1 0.05
  syn "$d/st.sox" synth 1.25 pinknoise vol 0.5 bandpass 1200 1q tremolo 17 40 fade h 0.08 0 0.3
  mix "$d/m.sox" 0.6 "$d/ev.sox" 0.4 "$d/st.sox"
  sx "$d/m.sox" "$W/pour.sox" trim 0 1.25 fade t 0 1.25 0.25
}
snd_bubble() {
  syn "$W/bubble.sox" synth 0.14 sine 380-1150 sine 760-2300 remix 1v0.85,2v0.15 fade h 0.003 fade l 0 0 0.14
}
snd_squeeze() { # ointment squish: wet crackle swell and a low blorp
  local d=$W/sq; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.5 pinknoise vol 0.5 bandpass 900 1.5q tremolo 35 80 fade h 0.12 0 0.3
  syn "$d/b.sox" synth 0.3 sine 260-130 fade h 0.02 0 0.25
  at "$d/bp.sox" "$d/b.sox" 0.12
  mix "$W/squeeze.sox" 0.7 "$d/n.sox" 0.3 "$d/bp.sox"
}
snd_pluck() { # tweezers pull: a quick rising "pop" with a tiny knock
  local d=$W/pl; mkdir -p "$d"
  syn "$d/p.sox" synth 0.09 sine 320-1500 fade h 0.003 fade l 0 0 0.1
  syn "$d/k.sox" synth 0.05 sine 170-80 fade h 0.002 fade l 0 0 0.05
  mix "$d/m.sox" 0.75 "$d/p.sox" 0.25 "$d/k.sox"
  sx "$d/m.sox" "$W/pluck.sox" pad 0 0.05
}
snd_wrap() { # bandage: a soft fabric rustle that swells and settles
  syn "$W/wrap.sox" synth 0.8 whitenoise vol 0.5 bandpass 3000 1.2q lowpass 7000 tremolo 9 60 tremolo 55 30 \
    fade h 0.15 0 0.3
}
snd_snip() { # two soft metallic clicks, "sni-ip"
  local d=$W/sn; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.04 whitenoise vol 0.5 highpass 2500 lowpass 8000 fade h 0.0005 fade l 0 0 0.04
  ping "$d/a.sox" 0.09 0.09 2900 0.4 1.55
  ping "$d/b.sox" 0.1 0.1 3400 0.4 1.5
  mix "$d/c1.sox" 0.4 "$d/n.sox" 0.6 "$d/a.sox"
  mix "$d/c2.sox" 0.4 "$d/n.sox" 0.6 "$d/b.sox"
  at "$d/c2p.sox" "$d/c2.sox" 0.085
  mix "$d/m.sox" 0.45 "$d/c1.sox" 0.55 "$d/c2p.sox"
  sx "$d/m.sox" "$W/snip.sox" lowpass 9000 pad 0 0.04
}
snd_towel() {
  syn "$W/towel.sox" synth 0.6 pinknoise vol 0.5 highpass 150 lowpass 1800 fade q 0.25 0 0.35 \
    phaser 0.8 0.74 3 0.4 0.7 -t
}
snd_whoosh() {
  syn "$W/whoosh.sox" synth 0.38 pinknoise vol 0.5 highpass 300 lowpass 4500 fade q 0.14 0 0.24 \
    phaser 0.7 0.7 2.5 0.5 1.8 -t
}
snd_needle() {
  local d=$W/nd; mkdir -p "$d"
  ping "$d/p.sox" 0.05 0.05 2600 0.2 2.02
  noiseburst "$d/n.sox" 0.012 whitenoise vol 0.5 highpass 3000 lowpass 9000 fade h 0.0005 fade l 0 0 0.012
  mix "$d/m.sox" 0.75 "$d/p.sox" 0.25 "$d/n.sox"
  sx "$d/m.sox" "$W/needle.sox" pad 0 0.02
}
snd_stitch() { # a stitch pulled tight: a quick rising thread swish and a soft pluck
  local d=$W/st2; mkdir -p "$d"
  syn "$d/s.sox" synth 0.22 pinknoise vol 0.5 highpass 1200 lowpass 6000 fade h 0.02 0 0.12 tremolo 30 30
  ping "$d/p.sox" 0.14 0.12 "$(hz E6)" 0.3 2
  at "$d/pp.sox" "$d/p.sox" 0.17
  mix "$d/m.sox" 0.45 "$d/s.sox" 0.55 "$d/pp.sox"
  sx "$d/m.sox" "$W/stitch.sox" pad 0 0.02
}
snd_puff() { # a spoiled brew: a soft "poof" of smoke
  local d=$W/pf; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.5 brownnoise vol 0.6 lowpass 1400 fade q 0.03 0 0.42
  syn "$d/t.sox" synth 0.3 sine 260-110 fade h 0.01 0 0.25
  mix "$d/m.sox" 0.7 "$d/n.sox" 0.3 "$d/t.sox"
  sx "$d/m.sox" "$W/puff.sox" pad 0 0.04
}
snd_zap() { # flashlight on: a soft click and a rising shimmer
  local d=$W/zp; mkdir -p "$d"
  noiseburst "$d/c.sox" 0.012 whitenoise vol 0.5 lowpass 4000 fade h 0.0005 fade l 0 0 0.012
  syn "$d/s.sox" synth 0.45 sine 900-1800 sine 1800-3600 remix 1v0.7,2v0.3 tremolo 22 35 fade h 0.01 0 0.3
  at "$d/sp.sox" "$d/s.sox" 0.02
  mix "$d/m.sox" 0.25 "$d/c.sox" 0.75 "$d/sp.sox"
  sx "$d/m.sox" "$W/zap.rv.sox" pad 0 0.1 reverb 20 50 30 100 0 -6
  sx "$W/zap.rv.sox" "$W/zap.sox" trim 0 0.5 fade t 0 0.5 0.08
}
snd_squash() { # cartoon squish: sagging tone and a wet splat
  local d=$W/sqh; mkdir -p "$d"
  syn "$d/t.sox" synth 0.3 sine 420-90 tremolo 24 40 fade h 0.004 0 0.22
  noiseburst "$d/n.sox" 0.25 brownnoise vol 0.5 lowpass 900 tremolo 40 70 fade h 0.005 0 0.2
  mix "$d/m.sox" 0.6 "$d/t.sox" 0.4 "$d/n.sox"
  sx "$d/m.sox" "$W/squash.sox" pad 0 0.04
}
snd_done() { # two-note chime
  local d=$W/dn; mkdir -p "$d"
  ping "$d/a.sox" 0.5 0.5 "$(hz G6)" 0.25 2 0.08 3
  ping "$d/b.sox" 0.55 0.55 "$(hz C7)" 0.25 2 0.08 3
  at "$d/bp.sox" "$d/b.sox" 0.09
  mix "$d/m.sox" 0.45 "$d/a.sox" 0.55 "$d/bp.sox"
  sx "$d/m.sox" "$W/done.rv.sox" pad 0 0.2 reverb 25 50 40 100 0 -6
  sx "$W/done.rv.sox" "$W/done.sox" trim 0 0.65 fade t 0 0.65 0.1
}
snd_success() { # fast rising bell arpeggio with a glittering tail
  local d=$W/suc fs=(C6 E6 G6 C7 E7) i args=(); mkdir -p "$d"
  for i in "${!fs[@]}"; do
    ping "$d/p$i.sox" 0.55 0.55 "$(hz "${fs[i]}")" 0.25 2 0.08 3
    at "$d/q$i.sox" "$d/p$i.sox" "$(calc "$i * 0.07")"; args+=(0.18 "$d/q$i.sox")
  done
  noiseburst "$d/g.sox" 0.7 whitenoise vol 0.5 highpass 7000 lowpass 13000 tremolo 30 80 fade q 0.2 0 0.4
  at "$d/gp.sox" "$d/g.sox" 0.2
  mix "$d/m.sox" "${args[@]}" 0.07 "$d/gp.sox"
  sx "$d/m.sox" "$W/success.rv.sox" pad 0 0.2 reverb 45 50 60 100 0 -4
  sx "$W/success.rv.sox" "$W/success.sox" trim 0 1.0 fade t 0 1.0 0.2
}
snd_tick() {
  local d=$W/tk; mkdir -p "$d"
  syn "$d/w.sox" synth 0.05 sine 1900 sine 3100 remix 1v0.7,2v0.3 fade h 0.0005 fade l 0 0 0.05
  noiseburst "$d/n.sox" 0.006 whitenoise vol 0.5 bandpass 4000 1q fade l 0 0 0.006
  mix "$d/m.sox" 0.8 "$d/w.sox" 0.2 "$d/n.sox"
  sx "$d/m.sox" "$W/tick.sox" pad 0 0.02
}
snd_beep() {
  syn "$W/beep.sox" synth 0.16 sine 1760 sine 3520 remix 1v0.85,2v0.15 fade h 0.008 0 0.03 pad 0 0.02
}
snd_coin() { # short-long two-tone chime
  local d=$W/cn; mkdir -p "$d"
  syn "$d/a.sox" synth 0.07 square 988 sine 988 remix 1v0.25,2v0.75 vol 0.8 lowpass 4000 fade h 0.002 0 0.012
  syn "$d/b.sox" synth 0.4 square 1319 sine 1319 remix 1v0.25,2v0.75 vol 0.8 lowpass 4000 fade h 0.002 fade l 0 0 0.4
  sx "$d/a.sox" "$d/b.sox" "$W/coin.sox"
}
snd_unlock() { # click-clack, then a little rising chime
  local d=$W/ul; mkdir -p "$d"
  ping "$d/c1.sox" 0.05 0.05 1200 0.35 2.3
  ping "$d/c2.sox" 0.05 0.05 1600 0.35 2.1
  ping "$d/m1.sox" 0.4 0.4 "$(hz E6)" 0.2 2
  ping "$d/m2.sox" 0.45 0.45 "$(hz A6)" 0.2 2
  at "$d/c2p.sox" "$d/c2.sox" 0.12; at "$d/m1p.sox" "$d/m1.sox" 0.22; at "$d/m2p.sox" "$d/m2.sox" 0.32
  mix "$d/m.sox" 0.25 "$d/c1.sox" 0.25 "$d/c2p.sox" 0.22 "$d/m1p.sox" 0.28 "$d/m2p.sox"
  sx "$d/m.sox" "$W/unlock.sox" trim 0 0.75 fade t 0 0.75 0.08
}
# ------------------------------------------------------- reward sounds ---
snd_stamp() { # a soft rubber-stamp thump with a happy ping on top (a day signed)
  local d=$W/stp; mkdir -p "$d"
  syn "$d/t.sox" synth 0.16 sine 190-70 fade h 0.002 fade l 0 0 0.16
  noiseburst "$d/n.sox" 0.04 pinknoise vol 0.5 lowpass 1800 fade h 0.001 fade l 0 0 0.04
  ping "$d/p.sox" 0.3 0.3 "$(hz E6)" 0.2 2 0.08 3
  at "$d/pp.sox" "$d/p.sox" 0.06
  mix "$W/stamp.sox" 0.5 "$d/t.sox" 0.2 "$d/n.sox" 0.3 "$d/pp.sox"
}
snd_ratchet() { # one click of the wheel's pointer passing a peg
  local d=$W/rt; mkdir -p "$d"
  syn "$d/w.sox" synth 0.03 sine 2400 sine 3600 remix 1v0.6,2v0.4 fade h 0.0005 fade l 0 0 0.03
  noiseburst "$d/n.sox" 0.008 whitenoise vol 0.5 bandpass 3000 1q fade l 0 0 0.008
  mix "$d/m.sox" 0.7 "$d/w.sox" 0.3 "$d/n.sox"
  sx "$d/m.sox" "$W/ratchet.sox" pad 0 0.015
}
snd_pop() { # a gift box popping open: cork pop, then a sparkly rise
  local d=$W/pop; mkdir -p "$d"
  syn "$d/c.sox" synth 0.07 sine 500-1400 fade h 0.001 fade l 0 0 0.07
  noiseburst "$d/n.sox" 0.03 pinknoise vol 0.5 bandpass 1500 1.2q fade h 0.001 fade l 0 0 0.03
  local fs=(G6 C7 E7) i args=()
  for i in 0 1 2; do
    ping "$d/s$i.sox" 0.3 0.3 "$(hz "${fs[i]}")" 0.15 2
    at "$d/q$i.sox" "$d/s$i.sox" "$(calc "0.06 + $i * 0.05")"; args+=(0.15 "$d/q$i.sox")
  done
  mix "$d/m.sox" 0.35 "$d/c.sox" 0.2 "$d/n.sox" "${args[@]}"
  sx "$d/m.sox" "$W/pop.sox" trim 0 0.5 fade t 0 0.5 0.08
}
snd_prize() { # the wheel stops on a prize: a bright little "ta-da"
  local d=$W/prz; mkdir -p "$d"
  ping "$d/a.sox" 0.25 0.25 "$(hz C6)" 0.25 2 0.08 3
  ping "$d/b.sox" 0.7 0.7 "$(hz G6)" 0.25 2 0.08 3
  ping "$d/c.sox" 0.7 0.7 "$(hz C7)" 0.25 2 0.08 3
  at "$d/bp.sox" "$d/b.sox" 0.12; at "$d/cp.sox" "$d/c.sox" 0.12
  mix "$d/m.sox" 0.35 "$d/a.sox" 0.3 "$d/bp.sox" 0.35 "$d/cp.sox"
  sx "$d/m.sox" "$W/prize.rv.sox" pad 0 0.2 reverb 35 50 50 100 0 -5
  sx "$W/prize.rv.sox" "$W/prize.sox" trim 0 0.9 fade t 0 0.9 0.15
}
snd_camera() { # shutter "ka-chick"
  local d=$W/cam; mkdir -p "$d"
  noiseburst "$d/n1.sox" 0.03 whitenoise vol 0.5 bandpass 3000 1q fade h 0.0005 fade l 0 0 0.03
  noiseburst "$d/n2.sox" 0.025 whitenoise vol 0.5 bandpass 4500 1q fade h 0.0005 fade l 0 0 0.025
  ping "$d/t1.sox" 0.04 0.04 1500 0.3 2.2
  ping "$d/t2.sox" 0.05 0.05 2200 0.3 2.1
  mix "$d/k1.sox" 0.6 "$d/n1.sox" 0.4 "$d/t1.sox"
  mix "$d/k2.sox" 0.6 "$d/n2.sox" 0.4 "$d/t2.sox"
  at "$d/k2p.sox" "$d/k2.sox" 0.09
  mix "$d/m.sox" 0.5 "$d/k1.sox" 0.5 "$d/k2p.sox"
  sx "$d/m.sox" "$W/camera.rv.sox" lowpass 9000 pad 0 0.2 reverb 15 50 20 100 0 -8
  sx "$W/camera.rv.sox" "$W/camera.sox" trim 0 0.3 fade t 0 0.3 0.05
}
snd_cuff() { # three bulb puffs, each with a faint rubber squeak
  local d=$W/cf t args=() i=0; mkdir -p "$d"
  noiseburst "$d/p.sox" 0.22 pinknoise vol 0.5 highpass 150 lowpass 1200 fade h 0.02 0 0.15
  syn "$d/s.sox" synth 0.08 sine 620-520 fade h 0.01 0 0.05
  mix "$d/one.sox" 0.85 "$d/p.sox" 0.15 "$d/s.sox"
  for t in 0 0.34 0.68; do at "$d/q$i.sox" "$d/one.sox" "$t"; args+=(0.33 "$d/q$i.sox"); i=$((i + 1)); done
  mix "$W/cuff.sox" "${args[@]}"
}

snd_tap() { # taping: a soft pat of a finger on a plaster, with a tiny sticky click
  local d=$W/tp; mkdir -p "$d"
  syn "$d/t.sox" synth 0.09 sine 260-140 fade h 0.002 fade l 0 0 0.09
  noiseburst "$d/n.sox" 0.05 pinknoise vol 0.5 lowpass 1800 fade h 0.001 fade l 0 0 0.05
  ping "$d/c.sox" 0.04 0.04 2300 0.3 2.1
  mix "$d/m.sox" 0.55 "$d/t.sox" 0.3 "$d/n.sox" 0.15 "$d/c.sox"
  sx "$d/m.sox" "$W/tap.sox" pad 0 0.03
}
snd_slurp() { # water remover: a bubbly suction that rises and pops off
  local d=$W/sl; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.9 pinknoise vol 0.5 highpass 300 lowpass 2600 tremolo 18 60 fade q 0.1 0 0.25
  bubbles "$d/b.sox" "$d/bb" 10 0.05 0.8 500 1100 4242 1 0.07
  syn "$d/p.sox" synth 0.08 sine 500-1400 fade h 0.002 fade l 0 0 0.08
  at "$d/pp.sox" "$d/p.sox" 0.85
  mix "$d/m.sox" 0.45 "$d/n.sox" 0.35 "$d/b.sox" 0.2 "$d/pp.sox"
  sx "$d/m.sox" "$W/slurp.sox" pad 0 0.1 trim 0 1.0
}
snd_thermo() { # thermometer: three rising beeps, then a happy double beep
  local d=$W/th i=0 args=() t f; mkdir -p "$d"
  for f in 1320 1480 1660; do
    syn "$d/b$i.sox" synth 0.07 sine "$f" fade h 0.004 0 0.02
    at "$d/q$i.sox" "$d/b$i.sox" "$(calc "$i * 0.22")"; args+=(0.2 "$d/q$i.sox"); i=$((i + 1))
  done
  for t in 0.72 0.84; do
    syn "$d/b$i.sox" synth 0.08 sine 1976 sine 3952 remix 1v0.85,2v0.15 fade h 0.004 0 0.02
    at "$d/q$i.sox" "$d/b$i.sox" "$t"; args+=(0.2 "$d/q$i.sox"); i=$((i + 1))
  done
  mix "$d/m.sox" "${args[@]}"
  sx "$d/m.sox" "$W/thermo.sox" pad 0 0.04
}
snd_sticker() { # sticker: a quick peel, then a soft press
  local d=$W/st; mkdir -p "$d"
  noiseburst "$d/n.sox" 0.12 whitenoise vol 0.5 bandpass 4200 1.5q fade h 0.005 fade l 0 0 0.12
  syn "$d/p.sox" synth 0.08 sine 380-190 fade h 0.002 fade l 0 0 0.08
  at "$d/pp.sox" "$d/p.sox" 0.13
  mix "$d/m.sox" 0.5 "$d/n.sox" 0.5 "$d/pp.sox"
  sx "$d/m.sox" "$W/sticker.sox" pad 0 0.03
}
snd_paint() { # paint brush: a soft wet swish
  syn "$W/paint.sox" synth 0.35 pinknoise vol 0.5 highpass 500 lowpass 3500 fade q 0.08 0 0.2 \
    phaser 0.7 0.7 2 0.4 1.2 -t
}
snd_toothpop() { # a new tooth pops in: a round "bloop" and a sparkle
  local d=$W/tpp; mkdir -p "$d"
  syn "$d/b.sox" synth 0.14 sine 300-900 fade h 0.003 fade l 0 0 0.14
  ping "$d/s.sox" 0.3 0.3 "$(hz E7)" 0.2 2
  at "$d/sp.sox" "$d/s.sox" 0.08
  mix "$d/m.sox" 0.65 "$d/b.sox" 0.35 "$d/sp.sox"
  sx "$d/m.sox" "$W/toothpop.sox" pad 0 0.1 trim 0 0.4 fade t 0 0.4 0.08
}
snd_twinkle() { # a star of the tooth filling collected: a bright two-note sparkle
  local d=$W/tw; mkdir -p "$d"
  ping "$d/a.sox" 0.3 0.3 "$(hz A6)" 0.2 2 0.06 3
  ping "$d/b.sox" 0.3 0.3 "$(hz E7)" 0.2 2
  at "$d/bp.sox" "$d/b.sox" 0.06
  mix "$d/m.sox" 0.5 "$d/a.sox" 0.5 "$d/bp.sox"
  sx "$d/m.sox" "$W/twinkle.rv.sox" pad 0 0.1 reverb 25 50 40 100 0 -6
  sx "$W/twinkle.rv.sox" "$W/twinkle.sox" trim 0 0.34 fade t 0 0.34 0.08
}
snd_oops() { # a broken stroke: a soft, friendly falling "boop-boop"
  local d=$W/oo; mkdir -p "$d"
  syn "$d/a.sox" synth 0.16 sine 520-430 fade h 0.004 0 0.06
  syn "$d/b.sox" synth 0.22 sine 400-300 fade h 0.004 0 0.1
  at "$d/bp.sox" "$d/b.sox" 0.17
  mix "$d/m.sox" 0.5 "$d/a.sox" 0.5 "$d/bp.sox"
  sx "$d/m.sox" "$W/oops.sox" pad 0 0.03 lowpass 3000
}
snd_clothes() { # dressing: a fabric swoosh and a warm little chime
  local d=$W/cl; mkdir -p "$d"
  syn "$d/w.sox" synth 0.5 whitenoise vol 0.5 bandpass 2500 1q lowpass 6000 tremolo 7 50 fade q 0.12 0 0.3
  ping "$d/a.sox" 0.45 0.45 "$(hz E6)" 0.25 2 0.08 3
  ping "$d/b.sox" 0.5 0.5 "$(hz A6)" 0.25 2 0.08 3
  at "$d/ap.sox" "$d/a.sox" 0.3; at "$d/bp.sox" "$d/b.sox" 0.42
  mix "$d/m.sox" 0.45 "$d/w.sox" 0.25 "$d/ap.sox" 0.3 "$d/bp.sox"
  sx "$d/m.sox" "$W/clothes.sox" pad 0 0.1 trim 0 0.95 fade t 0 0.95 0.1
}

# ------------------------------------------------------ voice-like cues ---
# Wordless vowel glides, one character per patient. Args after the name:
# DUR FORMANT_SCALE TILT FMAX 0 VIB_HZ VIB_CENTS VIB_ONSET PITCH VOWELS AMP [BREATH]
vcue() {
  local name=$1; shift
  voice "$W/$name.raw.sox" "$1" "$2" "$3" "$4" 0 "${@:5}"
  local len; len=$(calc "$1 + 0.06")
  sx "$W/$name.raw.sox" "$W/$name.rv.sox" highpass 90 pad 0 0.06 reverb 15 50 30 100 0 -8
  sx "$W/$name.rv.sox" "$W/$name.sox" trim 0 "$len" fade t 0 "$len" 0.06
}
snd_voice1() { # girl, happy "yay!"
  vcue voice1 0.75 1.3 1.0 6000 6 40 0.3 "0:380 0.25:540 0.7:460" "0:i 0.12:e 0.3:a 0.55:a 0.7:i" \
    "0:0 0.04:1 0.55:0.9 0.75:0"
}
snd_voice2() { # boy, "uh-oh"
  vcue voice2 0.8 1.2 1.1 5500 5 20 0.5 "0:330 0.3:345 0.36:290 0.8:245" "0:n 0.2:o 0.38:o 0.8:u" \
    "0:0 0.03:1 0.26:0.9 0.3:0 0.36:0 0.40:1 0.65:0.8 0.8:0"
}
snd_voice3() { # woman, closed-mouth "mm-hmm"
  vcue voice3 0.9 1.05 1.4 4500 5 20 0.6 "0:230 0.3:215 0.42:220 0.55:250 0.9:290" \
    "0:m 0.3:m 0.45:n 0.55:m 0.9:m" "0:0 0.05:1 0.28:0.9 0.34:0.05 0.44:0.05 0.5:1 0.8:0.8 0.9:0" \
    "0:0 0.36:0 0.4:0.4 0.47:0 0.9:0"
}
snd_voice4() { # man, curious rising "oooh?"
  vcue voice4 1.0 1.0 1.1 5000 5 25 0.4 "0:120 0.5:135 0.85:175 1.0:170" "0:u 0.3:o 0.8:o 1.0:u" \
    "0:0 0.08:1 0.8:0.9 1.0:0"
}
snd_voice5() { # toddler, delighted "wheee"
  vcue voice5 0.9 1.4 1.0 6500 7 50 0.4 "0:420 0.15:480 0.6:680 0.9:640" "0:u 0.1:u 0.22:i 0.9:i" \
    "0:0 0.05:0.8 0.3:1 0.75:0.9 0.9:0" "0:0.6 0.06:0 0.9:0"
}
snd_voice6() { # grandpa, warm "ah-ha!"
  vcue voice6 0.85 0.95 1.2 5000 4.5 30 0.5 "0:125 0.3:115 0.38:110 0.6:150 0.85:140" "0:a 0.85:a" \
    "0:0 0.05:1 0.25:0.8 0.3:0.1 0.38:0.1 0.45:1 0.75:0.8 0.85:0" "0:0 0.28:0 0.32:0.35 0.4:0.2 0.45:0 0.85:0"
}
snd_voice7() { # little one, giggly "hee-hee-hee"
  vcue voice7 1.0 1.45 1.0 6500 9 30 0.1 \
    "0:520 0.2:500 0.3:560 0.5:540 0.6:600 0.95:570" "0:i 1.0:i" \
    "0:0 0.03:0.2 0.06:1 0.2:0.8 0.24:0 0.3:0.2 0.33:1 0.48:0.8 0.53:0 0.6:0.2 0.63:1 0.85:0.8 1.0:0" \
    "0:0.7 0.05:0 0.26:0 0.28:0.6 0.33:0 0.56:0 0.58:0.6 0.63:0 1.0:0"
}
snd_voice_thanks() { # bright "ta-daa!"
  vcue voice_thanks 1.14 1.25 1.0 6000 6 45 0.55 "0:392 0.22:392 0.3:400 0.42:523 1.14:523" \
    "0:e 0.05:a 0.2:a 0.26:n 0.32:a 1.14:a" \
    "0:0 0.02:0.3 0.05:1 0.2:0.9 0.24:0.1 0.29:0.15 0.33:1 0.9:0.9 1.14:0" \
    "0:0 0.005:1 0.025:0 0.26:0 0.27:0.3 0.29:0 1.14:0"
}

# ------------------------------------------------------ level and check ---
# Loudness here is the RMS of the loudest 100 ms after a rough ear weighting
# (lows below 150 Hz discounted, presence region lifted), so a 70 ms tick
# and a 2 s hum are compared the way they are heard, not by their averages.
# Gain is the smaller of "reach the loudness target" and "stay under the
# peak ceiling": clicks end at the ceiling, dense sounds at the target.
# BGM ("-") is levelled by its peak only.
# NAME  LOUDNESS_dB  PEAK_CEILING_dB  MODE(one|loop)  MIN_s  MAX_s
TABLE="
BGM            -   -12 loop 24.0 32.1
Button         -17 -6  one  0.06 0.10
Win            -16 -6  one  1.8  2.2
Lost           -16 -6  one  1.6  2.0
FDBtn          -16 -6  one  0.15 0.25
CarStart       -16 -6  one  0.9  1.1
SmallParticle  -17 -7  one  0.35 0.45
jump           -16 -6  one  0.35 0.45
Heart          -16 -6  one  0.35 0.5
Splash         -17 -7  one  0.45 0.6
Siren          -19 -8  one  1.1  1.3
spray          -17 -7  one  0.55 0.65
swab           -22 -9  loop 0.55 0.65
squeeze        -16 -6  one  0.4  0.6
pluck          -16 -6  one  0.1  0.2
wrap           -17 -7  one  0.7  0.9
snip           -16 -6  one  0.15 0.3
rasp           -22 -9  loop 0.7  0.9
dryer          -23 -10 loop 1.95 2.05
towel          -17 -7  one  0.5  0.7
blender        -21 -8  loop 1.95 2.05
pour           -17 -7  one  1.1  1.4
bubble         -16 -6  one  0.1  0.2
needle         -17 -6  one  0.05 0.1
stitch         -17 -7  one  0.25 0.35
puff           -17 -7  one  0.5  0.6
zap            -16 -6  one  0.4  0.6
squash         -16 -6  one  0.3  0.4
throatspray    -17 -7  one  0.25 0.35
drill          -24 -10 loop 0.95 1.05
done           -16 -6  one  0.55 0.75
success        -16 -6  one  0.9  1.1
whoosh         -17 -7  one  0.3  0.45
tick           -17 -6  one  0.05 0.1
beep           -18 -8  one  0.15 0.2
coin           -16 -6  one  0.4  0.55
unlock         -16 -6  one  0.6  0.8
camera         -16 -6  one  0.25 0.35
xray           -24 -10 loop 1.95 2.05
cuff           -17 -7  one  0.85 1.1
stamp          -16 -6  one  0.3  0.4
ratchet        -20 -8  one  0.03 0.06
pop            -16 -6  one  0.45 0.55
prize          -16 -6  one  0.85 0.95
tap            -17 -7  one  0.1  0.16
slurp          -17 -7  one  0.95 1.05
thermo         -18 -8  one  0.9  1.0
sticker        -17 -7  one  0.2  0.3
paint          -18 -8  one  0.3  0.4
toothpop       -16 -6  one  0.35 0.45
clothes        -16 -6  one  0.9  1.0
twinkle        -17 -7  one  0.3  0.4
oops           -18 -8  one  0.38 0.5
voice1         -15 -6  one  0.6  1.2
voice2         -15 -6  one  0.6  1.2
voice3         -15 -6  one  0.6  1.2
voice4         -15 -6  one  0.6  1.2
voice5         -15 -6  one  0.6  1.2
voice6         -15 -6  one  0.6  1.2
voice7         -15 -6  one  0.6  1.2
voice_thanks   -15 -6  one  0.6  1.2
"

stat_of() { # FILE -> "peak_dB rms_dB seconds" (whole file, all channels)
  sox "$1" -n stats 2>&1 | awk '
    /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 } /^Length s/ { len = $3 }
    END { print pk, rms, len }'
}
loud_of() { # FILE -> loudness in dB (see above); the vol/+6.02 pair keeps headroom
  sox -V1 "$1" -t dat - remix - vol 0.5 highpass 150 treble 4 1500 | awk '
    /^;/ { next }
    { x[n++] = $2 }
    END { w = (n < 4410) ? n : 4410; s = 0; best = 0
          for (i = 0; i < n; i++) { s += x[i] * x[i]; if (i >= w) s -= x[i - w] * x[i - w]
                                    if (i >= w - 1 && s > best) best = s }
          if (best <= 0) { print "-inf"; exit }
          printf "%.2f\n", 10 * log(best / w) / log(10) + 6.02 }'
}
# A seamless loop can start anywhere; start it where it is nearly silent so
# that the first pass after silence does not begin with a step (a click).
quiet_start() { # IN OUT
  local k
  k=$(sox "$1" -t dat - | awk '/^;/ { next }
        { x = $2 < 0 ? -$2 : $2; if (n == 0 || x < best) { best = x; k = n }; n++ } END { print k }')
  if ((k == 0)); then cp "$1" "$2"; return; fi
  sx "$1" "$2.t.sox" trim "${k}s"
  sx "$1" "$2.h.sox" trim 0 "${k}s"
  sx "$2.t.sox" "$2.h.sox" "$2"
}
# A loop wraps from its last sample to its first: that step must look like
# any other step of the clip (at most 5x the RMS sample-to-sample change).
seam_ok() {
  sox "$1" -t dat - remix - | awk '
    /^;/ { next }
    { x = $2; if (n) { d = x - p; s += d * d } else first = x; p = x; n++ }
    END { j = p - first; if (j < 0) j = -j; r = sqrt(s / (n - 1))
          printf "seam step %.5f, rms step %.5f\n", j, r; exit !(j <= 5 * r) }'
}
finish() { # NAME LOUDNESS PEAK MODE MIN MAX
  local name=$1 tl=$2 tpk=$3 mode=$4 lo=$5 hi=$6 ch=1 pk rms len g ld=-
  local src=$W/$name.sox
  [[ -e $src ]] || die "$name: recipe produced nothing"
  [[ $name == BGM ]] && ch=2
  if [[ $mode == one ]]; then   # no DC, soft edges: no click at start or end
    sx "$src" "$W/$name.edge.sox" highpass 20 fade h 0.002 0 0.008; src=$W/$name.edge.sox
  elif [[ $name != BGM ]]; then  # music must start on its downbeat
    quiet_start "$src" "$W/$name.rot.sox"; src=$W/$name.rot.sox
  fi
  read -r pk rms len < <(stat_of "$src")
  [[ $pk != -inf && -n $rms ]] || die "$name: silent"
  [[ $tl == - ]] || ld=$(loud_of "$src")
  g=$(awk -v t="$tl" -v l="$ld" -v b="$tpk" -v p="$pk" 'BEGIN {
        y = b - p; x = (t == "-") ? y : t - l; printf "%.2f", (x < y) ? x : y }')
  sx "$src" -r $SR -c $ch -C 5 "$W/out/$name.ogg" gain "$g"
  # check what a player will decode
  sx "$W/out/$name.ogg" "$W/$name.dec.sox"
  read -r pk rms len < <(stat_of "$W/$name.dec.sox")
  [[ $tl == - ]] || ld=$(loud_of "$W/$name.dec.sox")
  awk -v p="$pk" -v c="$tpk" 'BEGIN { exit !(p <= c + 0.6 && p < -1) }' || die "$name: peak $pk dBFS over ceiling $tpk"
  awk -v l="$len" -v a="$lo" -v b="$hi" 'BEGIN { exit !(l >= a && l <= b) }' || die "$name: length $len s outside $lo..$hi"
  if [[ $mode == loop ]]; then
    local seam; seam=$(seam_ok "$W/$name.dec.sox") || die "$name: click at the loop point ($seam)"
  fi
  printf '%-14s %6.2f %7.2f %7.2f %7s %s\n' "$name" "$len" "$pk" "$rms" "$ld" "$mode" > "$W/rep/$name"
}

# --------------------------------------------------------------- runner ---
job() { # run one recipe and level it; status lands in st/NAME
  set +e
  ( set -e; "snd_$1"; finish "$@" ) > "$W/log/$1" 2>&1
  echo $? > "$W/st/$1"
}
MAXJ=$(nproc 2>/dev/null || echo 2)
names=()
while read -r name rest; do
  [[ -n $name ]] || continue
  names+=("$name")
  # shellcheck disable=SC2086
  job "$name" $rest </dev/null &
  while (($(jobs -rp | wc -l) >= MAXJ)); do wait -n || true; done
done <<<"$TABLE"
wait

failed=0
for name in "${names[@]}"; do
  if [[ $(cat "$W/st/$name" 2>/dev/null) != 0 ]]; then
    echo "make_sounds: $name failed:" >&2; sed 's/^/  /' "$W/log/$name" >&2; failed=1
  elif [[ -s $W/log/$name ]]; then   # warnings of a clip that still passed
    echo "make_sounds: $name:" >&2; sed 's/^/  /' "$W/log/$name" >&2
  fi
done
((failed == 0)) || exit 1

mkdir -p "$OUTDIR"
for name in "${names[@]}"; do mv -f "$W/out/$name.ogg" "$OUTDIR/$name.ogg"; done
if [[ ${HC_SOUNDS_REPORT:-0} == 1 ]]; then
  printf '%-14s %6s %7s %7s %7s %s\n' clip len_s peak_dB rms_dB loud_dB mode
  for name in "${names[@]}"; do cat "$W/rep/$name"; done
fi
echo "make_sounds: wrote ${#names[@]} clips to $OUTDIR"
