#!/usr/bin/env node
// Writes the game's sounds into assets/audio/ from the list tools/art/sounds.list, all at 44,100 Hz
// mono: the effects as 16-bit WAV files with the sfxr presets of the npm package jsfxr, each from a
// fixed seed, and the music as Ogg Vorbis files (oggenc of vorbis-tools) of quiet ambient loops from the
// small synthesiser below. It rewrites the "## Sounds" section of assets/CREDITS.md.
//
//     npm install --prefix build/sound-gen jsfxr@1.4.1
//     apt-get install vorbis-tools                    # oggenc and oggdec
//     node tools/art/make_sounds.mjs                  # every line of the list
//     node tools/art/make_sounds.mjs --only au_wolf   # the lines whose name starts so
//
// The written files are committed and are what the game plays; the game and its build never need
// npm, jsfxr, vorbis-tools or this tool. A line of the list:
//
//     <name>  <kind>  <seed>  [key=value ...]
//
//     name    the clip's name; the file is assets/audio/<name>.wav for an effect, <name>.ogg for music
//     kind    an sfxr preset of jsfxr (pickupCoin, laserShoot, explosion, powerUp, hitHurt, jump,
//             blipSelect, synth, tone, click), or "music" for a loop of the synthesiser
//     seed    the seed of the random numbers the preset (and the noise) draws: the same line always
//             writes the same file
//     key=value
//             for an effect: any sfxr parameter (p_env_decay=0.3, wave_type=3, ...) set after the
//             preset, and peak=P, its loudest sample (0.6 of full scale when not given)
//             for music: root=NOTE (a MIDI note), chords=I,VI,IV,V (degrees of the scale; "m" minor,
//             "M" major chords with mode=), mode=minor|major, beats=N per chord, bpm=N, bars=N chords
//             in the loop, bed=wind|rain|waves|drip|none (a filtered noise under the chords), pulse=N
//             (a soft low note every N beats, 0 for none), bright=0..1, gain=G
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, existsSync, readdirSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const LIST = join(ROOT, 'tools', 'art', 'sounds.list');
const AUDIO = join(ROOT, 'assets', 'audio');
const CREDITS = join(ROOT, 'assets', 'CREDITS.md');
const GENERATOR = join(ROOT, 'build', 'sound-gen');
const RATE = 44100;
// oggenc's quality for the music: about 80 kb/s for a mono loop, so a loop of 10 to 20 s is 40 to 200 KB.
const MUSIC_QUALITY = 3;
const PRESETS = ['pickupCoin', 'laserShoot', 'explosion', 'powerUp', 'hitHurt', 'jump', 'blipSelect', 'synth',
                 'tone', 'click'];

function fail(message) {
    process.stderr.write(`make_sounds: ${message}\n`);
    process.exit(1);
}

// ---- random numbers: every line draws from its own seed -----------------------------------------------

function mulberry32(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6D2B79F5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// jsfxr draws Math.random for its presets and its noise: it is seeded for the time of one call.
function withSeed(seed, fn) {
    const saved = Math.random;
    Math.random = mulberry32(seed);
    try {
        return fn();
    } finally {
        Math.random = saved;
    }
}

// ---- the list -------------------------------------------------------------------------------------------

function readList(only) {
    const entries = [], errors = [], seen = new Map();
    readFileSync(LIST, 'utf8').split('\n').forEach((raw, i) => {
        const line = raw.trim();
        if (!line || line.startsWith('#')) return;
        const [name, kind, seedText, ...rest] = line.split(/\s+/);
        const where = `${LIST}:${i + 1}`;
        if (!/^(au|bgm)_[A-Za-z0-9_]+$/.test(name || '')) return errors.push(`${where}: "${name}" is no clip name`);
        if (seen.has(name)) return errors.push(`${where}: "${name}" is already made on line ${seen.get(name)}`);
        seen.set(name, i + 1);
        if (kind !== 'music' && !PRESETS.includes(kind))
            return errors.push(`${where}: no kind "${kind}"; there are music, ${PRESETS.join(', ')}`);
        if (!/^\d+$/.test(seedText || '')) return errors.push(`${where}: the seed is a whole number`);
        const options = {};
        for (const t of rest) {
            const m = /^([a-z_]+)=(\S+)$/.exec(t);
            if (!m) return errors.push(`${where}: "${t}" is no key=value`);
            options[m[1]] = m[2];
        }
        if (name.startsWith(only)) entries.push({ line: i + 1, name, kind, seed: Number(seedText), options });
    });
    if (errors.length) fail(errors.join('\n'));
    return { entries, all: [...seen.keys()] };
}

function number(entry, key, fallback) {
    if (!(key in entry.options)) return fallback;
    const v = Number(entry.options[key]);
    if (!Number.isFinite(v)) fail(`${LIST}:${entry.line}: ${key} is no number`);
    return v;
}

// ---- effects --------------------------------------------------------------------------------------------

function loadJsfxr() {
    const require = createRequire(join(GENERATOR, 'package.json'));
    try {
        return require('jsfxr');
    } catch (e) {
        fail(`jsfxr is not in ${GENERATOR} (${e.code}); fetch it with\n  npm install --prefix build/sound-gen jsfxr@1.4.1`);
    }
}

function effect(jsfxr, entry) {
    return withSeed(entry.seed, () => {
        const params = new jsfxr.Params();
        params.sound_vol = 0.5;
        params.sample_rate = RATE;
        params.sample_size = 16;
        params[entry.kind]();
        for (const [key, value] of Object.entries(entry.options)) {
            if (key === 'peak') continue;
            if (!(key in params)) fail(`${LIST}:${entry.line}: sfxr has no parameter "${key}"`);
            params[key] = Number(value);
        }
        const samples = new jsfxr.SoundEffect(params).getRawBuffer().normalized;
        const loudest = samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0);
        if (loudest === 0) fail(`${LIST}:${entry.line}: the sound is silent`);
        const gain = number(entry, 'peak', 0.6) / loudest;
        return Float64Array.from(samples, (s) => s * gain);
    });
}

// ---- music: chords of soft pads over a noise bed, looping seamlessly ----------------------------------

const SCALES = { minor: [0, 2, 3, 5, 7, 8, 10], major: [0, 2, 4, 5, 7, 9, 11] };
const DEGREES = { I: 0, II: 1, III: 2, IV: 3, V: 4, VI: 5, VII: 6 };

function midi(note) {
    return 440 * Math.pow(2, (note - 69) / 12);
}

// The notes of the chord on a degree of the scale: root, third and fifth, with the seventh on odd ones.
function chord(root, scale, degree, rich) {
    const step = (k) => root + scale[(degree + k) % 7] + 12 * Math.floor((degree + k) / 7);
    return rich ? [step(0), step(2), step(4), step(6)] : [step(0), step(2), step(4)];
}

// One-pole low-pass filter state over a signal, cutoff in Hz.
function lowPass(cutoff) {
    const k = 1 - Math.exp(-2 * Math.PI * cutoff / RATE);
    let y = 0;
    return (x) => (y += k * (x - y));
}

function music(entry) {
    const random = mulberry32(entry.seed);
    const scale = SCALES[entry.options.mode || 'minor'];
    if (!scale) fail(`${LIST}:${entry.line}: mode is minor or major`);
    const root = number(entry, 'root', 50);
    const bpm = number(entry, 'bpm', 60);
    const beats = number(entry, 'beats', 4);
    const degrees = (entry.options.chords || 'I,VI,IV,V').split(',').map((d) => {
        if (!(d in DEGREES)) fail(`${LIST}:${entry.line}: "${d}" is no degree (I to VII)`);
        return DEGREES[d];
    });
    const bars = number(entry, 'bars', degrees.length);
    const bright = number(entry, 'bright', 0.4);
    const pulse = number(entry, 'pulse', 0);
    const bed = entry.options.bed || 'wind';
    if (!['wind', 'rain', 'waves', 'drip', 'none'].includes(bed)) fail(`${LIST}:${entry.line}: no bed "${bed}"`);
    const beat = 60 / bpm;
    const chordSeconds = beats * beat;
    const length = Math.round(bars * chordSeconds * RATE);
    const tail = Math.round(Math.min(4, chordSeconds) * RATE);  // rings past the end, folded onto the start
    const out = new Float64Array(length + tail);

    // Pads: each chord's notes as pairs of slightly detuned sines with a soft octave, fading in and out.
    for (let bar = 0; bar < bars; ++bar) {
        const notes = chord(root, scale, degrees[bar % degrees.length], random() < 0.5);
        const start = Math.round(bar * chordSeconds * RATE);
        const span = Math.round((chordSeconds + Math.min(3, chordSeconds * 0.6)) * RATE);
        const attack = Math.min(1.5, chordSeconds * 0.35) * RATE;
        const release = Math.min(3, chordSeconds * 0.6) * RATE;
        for (const note of notes) {
            const f = midi(note), detune = 1 + (random() - 0.5) * 0.004, phase = random() * 2 * Math.PI;
            const level = 0.06 / notes.length * (note < root + 12 ? 1.2 : 1);
            for (let i = 0; i < span && start + i < out.length; ++i) {
                const env = Math.min(1, i / attack, (span - i) / release);
                const t = i / RATE;
                const w = 2 * Math.PI * f * t + phase;
                const tone = Math.sin(w) + Math.sin(w * detune) * 0.8 + Math.sin(2 * w) * bright * 0.3 +
                             Math.sin(3 * w * detune) * bright * 0.12;
                out[start + i] += tone * level * env * env;
            }
        }
        // A low root under the chord.
        const bass = midi(notes[0] - 12);
        for (let i = 0; i < span && start + i < out.length; ++i) {
            const env = Math.min(1, i / attack, (span - i) / release);
            out[start + i] += Math.sin(2 * Math.PI * bass * (i / RATE)) * 0.05 * env;
        }
    }

    // A soft low note on the pulse (a heartbeat for tense places).
    if (pulse > 0)
        for (let t = 0; t < bars * chordSeconds - 1e-9; t += pulse * beat) {
            const bar = Math.min(bars - 1, Math.floor(t / chordSeconds));
            const f = midi(chord(root, scale, degrees[bar % degrees.length], false)[0] - 12);
            const start = Math.round(t * RATE), span = Math.round(0.6 * RATE);
            for (let i = 0; i < span; ++i) {
                const env = Math.exp(-i / (0.12 * RATE)) * Math.min(1, i / (0.01 * RATE));
                out[start + i] += Math.sin(2 * Math.PI * f * (i / RATE)) * 0.12 * env;
            }
        }

    // The bed: noise shaped to wind (slow swells), rain (steady hiss), waves (slow surges) or drips.
    if (bed !== 'none') {
        const lp = lowPass(bed === 'rain' ? 2600 : bed === 'drip' ? 900 : 500), lp2 = lowPass(bed === 'rain' ? 300 : 150);
        // Whole swells over the loop, so the bed's level meets itself at the seam.
        const seconds = length / RATE;
        const swell = Math.max(1, Math.round(seconds / (bed === 'waves' ? 7 : 11))) / seconds;
        for (let i = 0; i < out.length; ++i) {
            const t = i / RATE;
            const noise = random() * 2 - 1;
            const band = lp(noise) - lp2(noise);
            let level;
            if (bed === 'rain') level = 0.05;
            else if (bed === 'drip') level = 0.012;
            else level = 0.03 + 0.025 * Math.sin(2 * Math.PI * swell * t);
            out[i] += band * level * 3;
        }
        if (bed === 'drip')
            for (let t = 0.3; t < length / RATE; t += 0.7 + random() * 1.6) {
                const f = 900 + random() * 900, start = Math.round(t * RATE);
                for (let i = 0; i < 0.25 * RATE; ++i)
                    out[start + i] += Math.sin(2 * Math.PI * f * (1 + i / RATE) * (i / RATE)) *
                                      Math.exp(-i / (0.03 * RATE)) * 0.05;
            }
    }

    // The loop: what rings past the end joins the start, so the file repeats without a seam.
    const loop = out.slice(0, length);
    for (let i = 0; i < tail; ++i) loop[i] += out[length + i];
    const gain = number(entry, 'gain', 1);
    return loop.map((s) => s * gain);
}

// ---- writing --------------------------------------------------------------------------------------------

function wav(samples) {
    const data = Buffer.alloc(samples.length * 2);
    samples.forEach((s, i) => data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, s)) * 32767), i * 2));
    const head = Buffer.alloc(44);
    head.write('RIFF', 0, 'ascii');
    head.writeUInt32LE(36 + data.length, 4);
    head.write('WAVEfmt ', 8, 'ascii');
    head.writeUInt32LE(16, 16);
    head.writeUInt16LE(1, 20);  // PCM
    head.writeUInt16LE(1, 22);  // mono
    head.writeUInt32LE(RATE, 24);
    head.writeUInt32LE(RATE * 2, 28);
    head.writeUInt16LE(2, 32);
    head.writeUInt16LE(16, 34);
    head.write('data', 36, 'ascii');
    head.writeUInt32LE(data.length, 40);
    return Buffer.concat([head, data]);
}

function run(command, args) {
    const r = spawnSync(command, args, { maxBuffer: 1 << 28 });
    if (r.error) fail(`${command} did not run (${r.error.code}); it comes with vorbis-tools:\n  apt-get install vorbis-tools`);
    if (r.status !== 0) fail(`${command} ${args.join(' ')} failed:\n${r.stderr}`);
    return r.stdout;
}

// A music loop as Ogg Vorbis. The stream's last granule position ends it on the loop's last sample, so
// the decoder hands back exactly the loop, with no padding at the seam; that is checked here by decoding
// it again. The seed is the stream's serial number, so the same line always writes the same file.
function ogg(entry, samples) {
    const source = join(GENERATOR, `${entry.name}.wav`), out = join(AUDIO, `${entry.name}.ogg`);
    writeFileSync(source, wav(samples));
    run('oggenc', ['-Q', '-q', String(MUSIC_QUALITY), '--serial', String(entry.seed), '-o', out, source]);
    rmSync(source);
    const decoded = run('oggdec', ['-Q', '-R', '-o', '-', out]).length / 2;
    if (decoded !== samples.length)
        fail(`${out}: decodes to ${decoded} samples, not the loop's ${samples.length}; it would not loop cleanly`);
    return out;
}

function credits(entries, version) {
    const effects = entries.filter((e) => e.kind !== 'music');
    const loops = entries.filter((e) => e.kind === 'music');
    const rows = effects.map((e) => `| \`${e.name}\` | ${e.kind} | ${e.seed} |`).join('\n');
    return `## Sounds

The sound effects in \`audio/\` are generated with **jsfxr** ${version} (npm package \`jsfxr\`, by Eric
Fredricksen and Chris McCormick, a port of DrPetter's sfxr; released into the public domain under the
Unlicense, https://unlicense.org/). \`tools/art/make_sounds.mjs\` writes each file from its line in
\`tools/art/sounds.list\`: an sfxr preset drawn from a fixed seed, with the parameters the line sets.

| Sound | Preset | Seed |
|---|---|---|
${rows}

The music (${loops.map((e) => `\`${e.name}\``).join(', ')}) is made by the same tool's own synthesiser
(chords of soft pads over filtered noise), from the same list; it uses no outside material. It is
encoded as Ogg Vorbis with \`oggenc\` of vorbis-tools (Xiph.Org's libvorbis, BSD licence), quality ${MUSIC_QUALITY}.
`;
}

function writeCredits(section) {
    const text = existsSync(CREDITS) ? readFileSync(CREDITS, 'utf8') : '# Credits\n';
    const at = text.indexOf('\n## Sounds\n');
    const before = (at < 0 ? text : text.slice(0, at)).replace(/\n*$/, '\n');
    writeFileSync(CREDITS, `${before}\n${section}`);
}

function main() {
    const args = process.argv.slice(2);
    const onlyAt = args.indexOf('--only');
    const only = onlyAt >= 0 ? args[onlyAt + 1] || '' : '';
    const { entries, all } = readList(only);
    const jsfxr = loadJsfxr();
    const version = JSON.parse(readFileSync(join(GENERATOR, 'node_modules', 'jsfxr', 'package.json'), 'utf8')).version;
    for (const e of entries) {
        // The file of the other format, from before a clip changed kind, goes.
        for (const ext of ['.wav', '.ogg']) rmSync(join(AUDIO, e.name + ext), { force: true });
        if (e.kind === 'music') ogg(e, music(e));
        else writeFileSync(join(AUDIO, `${e.name}.wav`), wav(effect(jsfxr, e)));
    }
    writeCredits(credits(readList('').entries, version));
    for (const file of readdirSync(AUDIO).sort())
        if (!all.includes(file.replace(/\.(wav|ogg)$/, '')))
            process.stderr.write(`make_sounds: assets/audio/${file} is not in the list; remove it or add its line\n`);
    process.stdout.write(`make_sounds: ${entries.length} sounds written\n`);
}

main();
