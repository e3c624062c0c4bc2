#!/usr/bin/env python3
"""Writes the hand-made EDL fixtures of tests/data/fixtures (and the bundled sample list).

Avid File_32-style lists with "*FROM CLIP NAME:" comments: one list of music and video events in
every encoding and line-break form the loader accepts, a list of twelve music events, a list of
the awkward cases of extraction, an empty list and one without music. Beside them lists in the
shapes of real Avid exports that name clips in ways a careless reading gets wrong: copy suffixes,
extension letters inside names, comment lines beside the clip names, audio-channel lines, names
in any letter case, comments Avid cuts after 82 characters, and the track fields a choice of
audio tracks reads (a reel on A1-A15, every form of the field). Run it again after changing a
list, copy a new list into its golden case folder (tests/data/cases/fixture-NAME/input.edl); the
expected cue lines then come from reference_extract.py.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data"


def event(number, reel, track, src_in, src_out, rec_in, rec_out, digits=6, reel_width=32,
          edit="C"):
    """An Avid event line: File_32 (six-digit numbers, 32-character reels) by default, the
    three-digit form with 8-character reels of the older templates with digits=3,
    reel_width=8. edit is "C" for a cut or "D    025" for a dissolve of 25 frames."""
    return "%s  %-*s %-5s %-8s %s %s %s %s " % (
        str(number).zfill(digits), reel_width, reel, track, edit, src_in, src_out, rec_in,
        rec_out)


MUSIK = [
    "TITLE:   SOMMERFILM R1 MUSIK",
    "FCM: NON-DROP FRAME",
    event(1, "A001C003", "V", "10:00:00:00", "10:00:04:12", "01:00:00:00", "01:00:04:12"),
    "*FROM CLIP NAME:  A001C003 TOTALE.MOV ",
    "*SOURCE FILE: A001C003",
    event(2, "MUSIK_01", "A", "00:00:00:00", "00:00:31:05", "01:00:04:12", "01:00:35:17"),
    "*FROM CLIP NAME:  SOMMERNACHT.MP3 ",
    event(3, "MUSIK_01", "A2", "00:00:00:00", "00:00:31:05", "01:00:04:12", "01:00:35:17"),
    "*FROM CLIP NAME:  SOMMERNACHT.MP3",
    event(4, "MUSIK_02", "NONE", "00:00:10:00", "00:00:25:00", "01:00:35:17", "01:00:50:17"),
    "AUD  3    4",
    "*FROM CLIP NAME:  MÄDCHEN AUS DER ÖLMÜHLE.WAV",
    event(5, "B002C011", "V", "11:20:00:00", "11:20:08:00", "01:00:50:17", "01:00:58:17"),
    "*FROM CLIP NAME:  B002C011 HALBTOTALE.MOV",
    event(6, "CLAUDIA", "A", "00:01:00:00", "00:01:12:10", "01:00:58:17", "01:01:11:02"),
    "*FROM CLIP NAME:  CLAUDIA THEMA.M4A",
    event(7, "CAFE", "A", "00:00:00:00", "00:00:20:00", "01:01:11:02", "01:01:31:02"),
    "*FROM CLIP NAME:  CAFÉ AU LAIT.AIFF",
    event(8, "STRASSE", "A", "00:00:00:00", "00:00:10:00", "01:01:31:02", "01:01:41:02"),
    "*FROM CLIP NAME:  STRAßENFEST.WAV",
    event(9, "AUDIO_01", "A2", "00:00:05:00", "00:00:09:00", "01:01:41:02", "01:01:45:02"),
    "* FROM CLIP NAME:  AUDIO_01.WAV",
    event(10, "SFX", "A", "00:00:00:00", "00:00:02:00", "01:01:45:02", "01:01:47:02"),
    "*FROM CLIP NAME:  tür zu.wav",
    event(11, "JINGLE", "A", "00:00:00:00", "00:00:05:00", "01:01:47:02", "01:01:52:02"),
    "*FROM CLIP NAME:  SENDER JINGLE.NEW",
    event(12, "C003C001", "V", "12:00:00:00", "12:00:03:00", "01:01:52:02", "01:01:55:02"),
    "*FROM CLIP NAME:  C003C001 ABSPANN.MOV",
]

TWELVE = ["TITLE:   ZWOELF TITEL", "FCM: NON-DROP FRAME"]
for i in range(12):
    start = 10 * 60 + i * 95
    rec_in = "01:%02d:%02d:%02d" % (start // 60 % 60, start % 60, i * 2)
    rec_out = "01:%02d:%02d:%02d" % ((start + 80) // 60 % 60, (start + 80) % 60, i * 2 + 1)
    track = ["A", "A2", "A3", "A4"][i % 4]
    TWELVE.append(event(i + 1, "MUSIK_%02d" % (i + 1), track, "00:00:00:00", "00:01:20:01",
                        rec_in, rec_out))
    if track in ("A3", "A4"):
        TWELVE.append("AUD  3    4")
    ext = ["MP3", "WAV", "M4A", "AIFF", "NEW", "MP3"][i % 6]
    TWELVE.append("*FROM CLIP NAME:  TITEL %02d - KAPITEL %d.%s" % (i + 1, i % 3 + 1, ext))

EDGE = [
    "TITLE:   SONDERFAELLE",
    "FCM: NON-DROP FRAME",
    # A video clip without audio extension gives no cue line, whatever follows (a reel NEWTON).
    event(1, "INTERVIEW", "V", "10:00:00:00", "10:00:02:00", "01:00:00:00", "01:00:02:00"),
    "*FROM CLIP NAME:  INTERVIEW.MXF",
    event(2, "NEWTON", "A", "00:00:00:00", "00:00:02:00", "01:00:02:00", "01:00:04:00"),
    "*FROM CLIP NAME:  NEWTON.MP3",
    # Extension letters inside a name, without a dot or at its start, leave the name whole.
    event(3, "SAMMLUNG", "A", "00:00:00:00", "00:00:03:00", "01:00:04:00", "01:00:07:00"),
    "*FROM CLIP NAME:  X MP3 COLLECTION.WAV",
    event(4, "SAMMLUNG", "A", "00:00:03:00", "00:00:06:00", "01:00:07:00", "01:00:10:00"),
    "*FROM CLIP NAME:  MP3 COLLECTION.WAV",
    # Drop-frame separators make no event line: its comment falls to the event before, after
    # that event's own FROM comment, which counts.
    "000005  DROP                             A     C        00:00:00;00 00:00:02;00 "
    "01:00:10;00 01:00:12;00 ",
    "*FROM CLIP NAME:  DROPFRAME.WAV",
    # Two blanks between timecodes make no event line either.
    "000006  BREIT                            A     C        00:00:00:00  00:00:02:00 "
    "01:00:12:00 01:00:14:00 ",
    "*FROM CLIP NAME:  BREIT.WAV",
    # .AIF and .AIFF are both audio extensions.
    event(7, "ATMO", "A", "00:00:00:00", "00:00:04:00", "01:00:14:00", "01:00:18:00"),
    "*FROM CLIP NAME:  ATMO WIND.AIF",
    event(8, "WIND", "A", "00:00:00:00", "00:00:04:00", "01:00:18:00", "01:00:22:00"),
    "*FROM CLIP NAME:  WIND BOEN.AIFF",
    # Three blanks after the asterisk: no clip-name comment, so the event gives no cue line.
    event(9, "DREI", "A", "00:00:00:00", "00:00:01:00", "01:00:22:00", "01:00:23:00"),
    "*   FROM CLIP NAME:  DREI.MP3",
    # The letters AUD inside a name stay.
    event(10, "DOPPEL", "A", "00:00:00:00", "00:00:01:00", "01:00:23:00", "01:00:24:00"),
    "*FROM CLIP NAME:  AAUDUD.MP3",
    # A short comment ending in a blank keeps the TO comment after it apart.
    event(11, "JOIN", "A", "00:00:00:00", "00:00:01:00", "01:00:24:00", "01:00:25:00"),
    "* FROM CLIP NAME:  NAH.WAV ",
    "* TO CLIP NAME:  FERN.WAV",
    # Lower case on the event line and in the comment.
    event(12, "klein", "A", "00:00:00:00", "00:00:01:00", "01:00:25:00", "01:00:26:00"),
    "*from clip name:  LEISE.MP3",
    # The last event, a video clip, gives no cue line.
    event(13, "ENDE", "V", "00:00:00:00", "00:00:01:00", "01:00:26:00", "01:00:27:00"),
    "*FROM CLIP NAME:  ENDE.MOV",
]

# Video events between music, dissolves, reel names holding NEW, .AIF beside .AIFF, comment
# lines with timecodes, and names with capitals beyond A to Z.
KORREKTUREN = [
    "TITLE:   KORREKTUREN",
    "FCM: NON-DROP FRAME",
    event(1, "A001C001", "V", "10:00:00:00", "10:00:06:00", "01:00:00:00", "01:00:06:00"),
    "*FROM CLIP NAME:  A001C001 TOTALE.MOV",
    event(2, "MUSIK_01", "A", "00:00:00:00", "00:00:40:00", "01:00:00:00", "01:00:40:00"),
    "*FROM CLIP NAME:  GROßE FREIHEIT.MP3",
    event(3, "A001C002", "V", "10:01:00:00", "10:01:06:00", "01:00:06:00", "01:00:12:00"),
    "*FROM CLIP NAME:  A001C002 NAH.MXF",
    event(4, "A001C003", "V", "10:02:00:00", "10:02:06:00", "01:00:12:00", "01:00:18:00"),
    "*FROM CLIP NAME:  A001C003 HALBNAH.MOV",
    event(5, "MUSIK_02", "A2", "00:00:00:00", "00:00:12:00", "01:00:18:00", "01:00:30:00"),
    "*FROM CLIP NAME:  CAFÉ DEL MAR.WAV",
    # A dissolve: the event names the outgoing and the incoming clip.
    event(6, "MUSIK_03", "A", "00:00:10:00", "00:00:10:00", "01:00:40:00", "01:00:40:00"),
    "*FROM CLIP NAME:  SEÑORITA.WAV",
    "000007  MUSIK_03                         A     D    025 00:00:10:00 00:00:20:00 "
    "01:00:40:00 01:00:50:00 ",
    "* FROM CLIP NAME:  SEÑORITA.WAV ",
    "* TO CLIP NAME:  SEÑORITA.WAV",
    # A video event before a reel name holding NEW.
    event(8, "B001C001", "V", "11:00:00:00", "11:00:04:00", "01:00:50:00", "01:00:54:00"),
    "*FROM CLIP NAME:  B001C001 WEIT.MOV",
    event(9, "NEWTON", "A", "00:00:00:00", "00:00:06:00", "01:00:54:00", "01:01:00:00"),
    "*FROM CLIP NAME:  NEWTON INTERVIEW.MOV",
    event(10, "ATMO", "A", "00:00:00:00", "00:00:04:00", "01:01:00:00", "01:01:04:00"),
    "*FROM CLIP NAME:  ATMO WIND.AIF",
    event(11, "WIND", "A", "00:00:00:00", "00:00:04:00", "01:01:04:00", "01:01:08:00"),
    "*FROM CLIP NAME:  WIND BOEN.AIFF",
    # A marker comment with one timecode, then one quoting four.
    event(12, "C001C001", "V", "12:00:00:00", "12:00:04:00", "01:01:08:00", "01:01:12:00"),
    "*LOC: 01:01:09:00 RED MARKER",
    "*FROM CLIP NAME:  C001C001 TAKE.MOV",
    "*COMMENT: 12:00:00:00 12:00:04:00 01:01:08:00 01:01:12:00",
    event(13, "MUSIK_04", "A", "00:00:00:00", "00:00:20:00", "01:01:12:00", "01:01:32:00"),
    "*FROM CLIP NAME:  ØRESUND ŒUVRE - ŠŽŸ.MP3",
    event(14, "MUSIK_05", "A", "00:00:00:00", "00:00:02:00", "01:01:32:00", "01:01:34:00"),
    "*FROM CLIP NAME:  MÜLLER - LIED XÜ.MP3",
    # Names in lower or mixed case are kept as they stand.
    event(15, "KLEIN", "A", "00:00:00:00", "00:00:02:00", "01:01:34:00", "01:01:36:00"),
    "*FROM CLIP NAME:  handgeschrieben.mp3",
    event(16, "CAFE", "A", "00:00:00:00", "00:00:02:00", "01:01:36:00", "01:01:38:00"),
    "*FROM CLIP NAME:  Café Song.WAV",
    event(17, "MUSIK_06", "A", "00:00:00:00", "00:00:08:00", "01:01:38:00", "01:01:46:00"),
    "*FROM CLIP NAME:  ÉTÉ À PARIS.M4A",
]

OHNE_MUSIK = [
    "TITLE:   NUR BILD",
    "FCM: NON-DROP FRAME",
    event(1, "A001", "V", "10:00:00:00", "10:00:02:00", "01:00:00:00", "01:00:02:00"),
    "*FROM CLIP NAME:  A001 TOTALE.MOV",
    event(2, "A002", "V", "10:00:00:00", "10:00:02:00", "01:00:02:00", "01:00:04:00"),
    "*FROM CLIP NAME:  A002 NAH.MXF",
]


# ---- clip names as real Avid exports write them ------------------------------------------

def tc(frames, fps=25):
    return "%02d:%02d:%02d:%02d" % (frames // (3600 * fps), frames // (60 * fps) % 60,
                                    frames // fps % 60, frames % fps)


def avid(number, reel, track, source_in, record_in, frames, edit="C", digits=3, reel_width=8):
    """An event of frames length from source_in and record_in (frame counts at 25 fps)."""
    return event(number, reel, track, tc(source_in), tc(source_in + frames), tc(record_in),
                 tc(record_in + frames), digits=digits, reel_width=reel_width, edit=edit)


def wrapped(label, name, more=""):
    """A comment as Avid writes it: cut after 82 characters, each cut line ended by a blank and
    continued after "* " on the next line; more is appended to the last line (Avid ends a FROM
    comment with a blank when a TO comment follows)."""
    text = label + name
    lines = [text[:82]]
    text = text[82:]
    while text:
        lines[-1] += " "
        lines.append("* " + text[:80])
        text = text[80:]
    lines[-1] += more
    return lines


H = 90000  # 01:00:00:00 in frames at 25 fps

# Avid's copy suffixes (".NEW.01", ".SUB.01", ".COPY.02") after video, production sound and
# music clips; only an audio extension before the suffix makes a music clip.
KOPIEN = [
    "TITLE:   DOKU FOLGE 3 SCHNITT V12",
    "FCM: NON-DROP FRAME",
    avid(1, "DJI_0010", "V", 250, 10 * H, 150, digits=6, reel_width=32),
    "*FROM CLIP NAME:  DJI_0010.NEW.01 ",
    "*SOURCE FILE: DJI_0010",
    avid(2, "A002_C006_0921VZ", "V", 12 * H + 1500, 10 * H + 150, 112, digits=6, reel_width=32),
    "*FROM CLIP NAME:  A002_C006_0921VZ.NEW.01 ",
    "*SOURCE FILE: A002_C006_0921VZ",
    avid(3, "SR009", "A", 9 * H + 4000, 10 * H + 150, 112, digits=6, reel_width=32),
    "*FROM CLIP NAME:  75F-4.NEW.01 ",
    "*SOURCE FILE: A091C006_160825_R1BY",
    avid(4, "SR009", "A2", 9 * H + 4000, 10 * H + 150, 112, digits=6, reel_width=32),
    "*FROM CLIP NAME:  75N-2.NEW.02 ",
    "*SOURCE FILE: A091C006_160825_R1BY",
    avid(5, "AMBIENT_PIANO_04_CHRISROE", "A3", 0, 10 * H + 262, 1010, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AMBIENT PIANO 04 CHRISROE.WAV.NEW.01 ",
    "*SOURCE FILE: AMBIENT PIANO 04 CHRISROE.WAV",
    avid(6, "AMBIENT_PIANO_04_CHRISROE", "A4", 0, 10 * H + 262, 1010, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AMBIENT PIANO 04 CHRISROE.WAV.NEW.01 ",
    "*SOURCE FILE: AMBIENT PIANO 04 CHRISROE.WAV",
    avid(7, "B001C004", "V", 14 * H, 10 * H + 262, 400, digits=6, reel_width=32),
    "*FROM CLIP NAME:  HAFEN TOTALE.SUB.01 ",
    "*SOURCE FILE: B001C004",
    avid(8, "BFD_COUNTER_SUIT", "A3", 1200, 10 * H + 1272, 440, digits=6, reel_width=32),
    "*FROM CLIP NAME:  BFD_COUNTER SUIT.MP3.SUB.01 ",
    "*SOURCE FILE: BFD_COUNTER SUIT.MP3",
    avid(9, "ZZ_WAY_BACK_85BPM", "A3", 0, 10 * H + 1712, 625, digits=6, reel_width=32),
    "*FROM CLIP NAME:  ZZ_WAY BACK 85BPM.MP3.COPY.02 ",
    "*SOURCE FILE: ZZ_WAY BACK 85BPM.MP3",
    avid(10, "JINGLE", "A5", 0, 10 * H + 2337, 125, digits=6, reel_width=32),
    "*FROM CLIP NAME:  JINGLE.NEW ",
    "*SOURCE FILE: JINGLE",
    avid(11, "C004_ABSPANN", "V", 15 * H, 10 * H + 2462, 250, digits=6, reel_width=32),
    "*FROM CLIP NAME:  C004 ABSPANN.NEW.12 ",
    "*SOURCE FILE: C004 ABSPANN",
]

# The letters of an extension inside a name, and text after the extension.
ENDUNGEN = [
    "TITLE:   SFX UND MUSIK",
    "FCM: NON-DROP FRAME",
    avid(1, "22_WATER", "A5", 0, H, 300),
    "* FROM CLIP NAME:  22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF",
    avid(2, "X_MP3_CO", "A7", 500, H + 300, 400),
    "* FROM CLIP NAME:  X MP3 COLLECTION.WAV",
    avid(3, "MP3_COLL", "A7", 900, H + 700, 200),
    "* FROM CLIP NAME:  MP3 COLLECTION.WAV",
    avid(4, "WAVE_RID", "A9", 0, H + 900, 350),
    "* FROM CLIP NAME:  WAVE RIDER M4A AIFF EDIT.MP3",
    avid(5, "NEWTON", "V", 3 * H, H + 1250, 200),
    "* FROM CLIP NAME:  NEWTON INTERVIEW.MOV",
    avid(6, "NEWS_INT", "A9", 0, H + 1450, 150),
    "* FROM CLIP NAME:  NEWS INTRO NEWTON.WAV",
    avid(7, "STREICHE", "A7", 0, H + 1600, 500),
    "* FROM CLIP NAME:  STREICHER.WAV WITH SPLITS",
    avid(8, "TRAILER_", "A7", 0, H + 2100, 250),
    "* FROM CLIP NAME:  TRAILER.MP3.WAV",
    avid(9, "ATMO_WIN", "A5", 0, H + 2350, 100),
    "* FROM CLIP NAME:  ATMO WIND.AIF",
    avid(10, "DOKU_WAV", "V", 4 * H, H + 2450, 100),
    "* FROM CLIP NAME:  DOKU.WAVE",
    avid(11, "SONG_MP3", "A7", 0, H + 2550, 100),
    "* FROM CLIP NAME:  SONG.MP3X",
    avid(12, "CLIP_MP4", "V", 5 * H, H + 2650, 100),
    "* FROM CLIP NAME:  CLIP.MP4",
]

# Comment lines beside the clip names (PATCH, SOURCE FILE, VOL, markers), FROM lines ending in a
# blank before a TO line, dissolves, and events without any clip name.
KOMMENTARE = [
    "TITLE:   DC7 R1_V9 KOMMENTARE ",
    "FCM: NON-DROP FRAME",
    avid(1, "OY_HEAD_", "A2", 0, H, 200),
    "* FROM CLIP NAME:  HEAD LEADER MONO ",
    "* PATCH OY_HEAD_:  FROM SOURCE 1 TO RECORD 2 ",
    "* SOURCE FILE: OY_HEAD_LEADER.MOV",
    avid(2, "TC_R1_V6", "A12", 0, H + 200, 1900),
    "* FROM CLIP NAME:  TC R1 V6 TEMP2 ST MX.WAV ",
    "* A12 VOL =  +3.0 DB  PAN L100 ",
    "* PATCH TC_R1_V7:  FROM SOURCE 2 TO RECORD 12 ",
    "* SOURCE FILE: TC R1 V6 TEMP2 ST MX.WAV",
    avid(3, "UNDERWAT", "A9", 0, H + 2100, 500),
    "* FROM CLIP NAME:  40 UNDERWATER BUBBLING01.WAV",
    avid(4, "UNDERWAT", "A9", 500, H + 2600, 0),
    avid(4, "WATER_OC", "A9", 100, H + 2600, 25, edit="D    025"),
    "* FROM CLIP NAME:  40 UNDERWATER BUBBLING01.WAV ",
    "* TO CLIP NAME:  79 WATER,OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF",
    avid(5, "WATER_OC", "A9", 125, H + 2625, 475),
    "* FROM CLIP NAME:  79 WATER,OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF",
    "006     BL    A10   C        00:00:00:00 00:00:00:00 01:02:00:00 01:02:00:00 ",
    avid(6, "TC_R1_V1", "A10", 0, H + 3000, 2, edit="D    002"),
    "* TO CLIP NAME:  TC R1 V1.2 TEMP1 BG ST.WAV ",
    "* A10 VOL =  +6.0 DB  PAN L100 ",
    avid(7, "TC_R1_V1", "A10", 2, H + 3002, 748),
    "* FROM CLIP NAME:  TC R1 V1.2 TEMP1 BG ST.WAV ",
    "* A10 VOL =  +6.0 DB  PAN L100 ",
    "* SOURCE FILE: TC R1 V1.2 TEMP1 BG ST.WAV",
    avid(8, "AX", "V", 2 * H, H + 3750, 250),
    avid(9, "INTERVIE", "A", 0, H + 4000, 250),
    "* FROM CLIP NAME:  INTERVIEW 03.MXF ",
    "* SOURCE FILE: INTERVIEW 03.MXF",
    avid(10, "INTERVIE", "A", 250, H + 4250, 0),
    avid(10, "THEMA_KU", "A", 0, H + 4250, 50, edit="D    050"),
    "* FROM CLIP NAME:  INTERVIEW 03.MXF ",
    "* TO CLIP NAME:  THEMA KURZ.WAV",
    avid(11, "THEMA_KU", "A", 50, H + 4300, 450),
    "* LOC: 01:03:00:00 YELLOW  NEW MIX NEEDED",
    "* FROM CLIP NAME:  THEMA KURZ.WAV ",
    "* SOURCE FILE: THEMA KURZ.WAV",
    avid(12, "A001C001", "V", 3 * H, H + 4750, 250),
    "* FROM CLIP NAME:  A001C001 TAKE 2.MOV ",
    "* LOC: 01:03:12:00 RED     NEW TITLE CARD",
    "* SOURCE FILE: A001C001",
    avid(13, "OY_TAIL_", "A2", 0, H + 5000, 100),
    "* FROM CLIP NAME:  TAIL LEADER STEREO ",
    "* PATCH OY_TAIL_:  FROM SOURCE 1 TO RECORD 2 ",
    "* SOURCE FILE: OY_TAIL LEADER.MOV",
    "*",
    "* " + "=" * 60,
    "* Marker Metadata",
    "* " + "-" * 60,
    "* ",
    "* Sequence name: DC7 R1_V9",
    "* Number  Color   Marker Name              Start TC    End TC      Duration    Track  Part"
    "        Comment",
    "*      1  Red     SCOTT_H                  01:01:28:00                         V1       "
    "          NEW VFX SHOT",
    "*      2  White   WBROGO                   01:03:00:00                         A1       "
    "          NEW.WAV MIX NEEDED",
]

# Audio-channel lines after events, and the letters of those markers inside names.
KANAELE = [
    "TITLE:   KANAELE",
    "FCM: NON-DROP FRAME",
    avid(1, "AUDIENCE", "A", 0, H, 300, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AUDIENCE APPLAUSE.WAV",
    avid(2, "CLAUDIA", "NONE", 0, H + 300, 500, digits=6, reel_width=32),
    "AUD  3    4",
    "*FROM CLIP NAME:  CLAUDIA.MP3",
    avid(3, "PROBE", "NONE", 0, H + 800, 250, digits=6, reel_width=32),
    "AUD  3",
    "*FROM CLIP NAME:  PROBE 3     4 FINAL.WAV",
    avid(4, "RUNDE", "A2", 0, H + 1050, 250, digits=6, reel_width=32),
    "*FROM CLIP NAME:  RUNDE 1     2 ENDE.MP3",
    avid(5, "AUDIO_01", "AA/V", 0, H + 1300, 200, digits=6, reel_width=32),
    "AUD  3    4",
    "*FROM CLIP NAME:  AUDIO_01.WAV",
    avid(6, "LAUDATIO", "A", 0, H + 1500, 400, digits=6, reel_width=32),
    "*FROM CLIP NAME:  LAUDATIO AUDITORIUM.M4A",
    avid(7, "A003C002", "NONE", 6 * H, H + 1900, 300, digits=6, reel_width=32),
    "AUD  3    4",
    "*FROM CLIP NAME:  A003C002 AUDITION.MXF",
]

# Names as other editors write them: any letter case, one blank after the colon, characters
# beyond capitals; and the label spellings that count and one that does not.
SCHREIBWEISEN = [
    "TITLE: Sequence 07 Musik",
    "FCM: NON-DROP FRAME",
    "",
    avid(1, "AX", "AA", 0, H, 375),
    "* FROM CLIP NAME: Song Title.mp3",
    "",
    avid(2, "AX", "AA", 0, H + 375, 500),
    "* FROM CLIP NAME: Café del Mar – Lounge Mix.Wav",
    "",
    avid(3, "AX", "AA", 0, H + 875, 250),
    "* FROM CLIP NAME: ARTIST | TITLE.MP3",
    "",
    avid(4, "AX", "AA", 0, H + 1125, 250),
    "* FROM CLIP NAME: ~TEMP~ score v2.M4A",
    "",
    avid(5, "AX", "AA", 0, H + 1375, 200),
    "*from clip name:  leise musik.aiff",
    "",
    avid(6, "AX", "AA", 0, H + 1575, 200),
    "* From Clip Name:  Mixed Case.Mp3",
    "",
    avid(7, "AX", "AA", 0, H + 1775, 200),
    "FROM CLIP NAME:  OHNE STERN.WAV",
    "",
    avid(8, "AX", "AA", 0, H + 1975, 200),
    "*  FROM CLIP NAME:  ZWEI BLANKS.MP3",
    "",
    avid(9, "AX", "AA", 0, H + 2175, 200),
    "*   FROM CLIP NAME:  DREI BLANKS.MP3",
    "",
    avid(10, "AX", "AA", 0, H + 2375, 200),
    "*FROM CLIP NAME:OHNE BLANK.MP3",
    "",
    avid(11, "AX", "AA", 0, H + 2575, 300),
    "* FROM CLIP NAME:  Grüße aus Köln (Remix) [2019] #1 & mehr.WAV",
    "",
    avid(12, "AX", "AA", 0, H + 2875, 300),
    "* FROM CLIP NAME: MÜLLER - LIED XÜ.MP3\t ",
    "",
    avid(13, "AX", "V", 0, H + 3175, 300),
    "* FROM CLIP NAME: Jellyfish.jpg",
]

# Avid cuts comment lines after 82 characters and goes on after "* " in the next line.
UMBRUECHE = [
    "TITLE:   12_20 TL02 MUSIC ",
    "FCM: NON-DROP FRAME",
    avid(1, "SFP_CD69", "A7", 0, H, 322),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD697 AMBIENT INDIE POST ROCK SOUNDTRACK 08 SFP LAND BRIDGE.MP3"),
    avid(2, "SFP_CD69", "A8", 0, H, 322),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD697 AMBIENT INDIE POST ROCK SOUNDTRACK 08 SFP LAND BRIDGE.MP3"),
    avid(3, "SFP_CD34", "A9", 100, H + 322, 400),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3"),
    avid(4, "SFP_CD34", "A9", 500, H + 722, 0),
    avid(4, "SFP_CD29", "A9", 0, H + 722, 20, edit="D    020"),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3", " "),
    *wrapped("* TO CLIP NAME:  ",
             "SFP CD297 ELIMINATION CHALLENGE TENSION 2 16 SFP CHOPPING BLOCK.MP3"),
    "005     BL    A10   C        00:00:00:00 00:00:00:00 01:00:29:17 01:00:29:17 ",
    avid(5, "SFP_CD29", "A10", 20, H + 742, 10, edit="D    010"),
    *wrapped("* TO CLIP NAME:  ",
             "SFP CD297 ELIMINATION CHALLENGE TENSION 2 16 SFP CHOPPING BLOCK.MP3"),
    avid(6, "SFP_CD34", "A7", 0, H + 752, 300),
    *wrapped("* TO CLIP NAME:  ",
             "SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3"),
    avid(7, "SFP_CD99", "A7", 0, H + 1052, 900),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD999 ORCHESTRAL TRAILER COLLECTION VOLUME 12 EPIC BUILD UPS AND HITS FOR "
             "CINEMA 14 SFP RISE OF THE FALLEN EMPIRE (FULL MIX WITH CHOIR AND BIG PERCUSSION)"
             ".WAV"),
    # The cut falls on a blank of the name, then right before one.
    avid(8, "SFP_CD12", "A8", 0, H + 1952, 250),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD120 ACOUSTIC FOLK AND SINGER SONGWRITER 03 SFP WHERE THE RIVER BENDS.AIF"),
    avid(9, "SFP_CD12", "A8", 250, H + 2202, 250),
    *wrapped("* FROM CLIP NAME:  ",
             "SFP CD120 ACOUSTIC FOLK AND SINGER SONGWRITER 03 SFP WHERE THEY GO.AIF"),
    # The name has its extension before the cut: the rest is not joined on.
    avid(10, "XMT122_1", "A7", 0, H + 2452, 200),
    *wrapped("* FROM CLIP NAME:  ",
             "XMT122 ABSOLUTE TRUTHS APPEAR ROCK STEMS.WAV BASS GUITAR DRUMS KEYS AND VOCALS"),
    # A long line ending in a blank that no asterisk line follows.
    avid(11, "SFP_CD55", "A9", 0, H + 2652, 200),
    "* FROM CLIP NAME:  SFP CD555 DOCUMENTARY UNDERSCORE PIANO AND STRINGS 02 SFP HOPES ",
    avid(12, "SFP_CD55", "A10", 0, H + 2652, 200),
    "* FROM CLIP NAME:  SFP CD555 DOCUMENTARY UNDERSCORE PIANO AND STRINGS 02 SFP HOPES ",
    ".MP3",
    # A long line ending in a blank before an asterisk line that holds a colon.
    avid(13, "SFP_CD55", "A9", 200, H + 2852, 200),
    "* FROM CLIP NAME:  SFP CD555 DOCUMENTARY UNDERSCORE PIANO AND STRINGS 02 SFP HOPES ",
    "* SOURCE FILE: SFP CD555 02 SFP HOPES.MP3",
    # A short line ending in a blank is no cut line; 80 characters are the least that is.
    avid(14, "KURZ", "A9", 0, H + 3052, 200),
    "* FROM CLIP NAME:  KURZER NAME ",
    "* .MP3",
    avid(15, "GRENZE", "A9", 0, H + 3252, 200),
    "* FROM CLIP NAME:  SFP CD555 DOCUMENTARY UNDERSCORE PIANO 03 SFP LONG WAY HOME ",
    "* .MP3",
    avid(16, "GRENZE", "A9", 200, H + 3452, 200),
    "* FROM CLIP NAME:  SFP CD555 DOCUMENTARY UNDERSCORE PIANO 04 SFP LONGER WAY HO ",
    "* ME.MP3",
]


# A documentary reel on V and A1-A15 as Avid exports it: production sound on A1-A4, voice-over on
# A5-A6, sound effects on A7-A9, music on A10-A13 (stereo pairs, a dissolve, copy suffixes), the
# temp mix on A14-A15. Only a choice of tracks (A10-A13) leaves the music alone.
SPUREN = [
    "TITLE:   DOKU FOLGE 3 SPUREN",
    "FCM: NON-DROP FRAME",
    avid(1, "A001C003", "V", 10 * H, H, 500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  A001C003 KUESTE TOTALE.MOV ",
    "*SOURCE FILE: A001C003",
    avid(2, "T012", "A", 4000, H, 500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  INTERVIEW FISCHER T012.WAV ",
    "*SOURCE FILE: T012",
    avid(3, "T012", "A2", 4000, H, 500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  INTERVIEW FISCHER T012.WAV ",
    "*SOURCE FILE: T012",
    avid(4, "ATMO_HAFEN", "A3", 0, H, 750, digits=6, reel_width=32),
    "*FROM CLIP NAME:  ATMO HAFEN MORGEN.WAV ",
    avid(5, "ATMO_HAFEN", "A4", 0, H, 750, digits=6, reel_width=32),
    "*FROM CLIP NAME:  ATMO HAFEN MORGEN.WAV ",
    avid(6, "VO_F3_T2", "A5", 0, H + 100, 300, digits=6, reel_width=32),
    "*FROM CLIP NAME:  VO FOLGE 3 TAKE 2.WAV ",
    avid(7, "22_WATER", "A7", 0, H + 200, 250, digits=6, reel_width=32),
    "*FROM CLIP NAME:  22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF ",
    avid(8, "22_WATER", "A8", 0, H + 200, 250, digits=6, reel_width=32),
    "*FROM CLIP NAME:  22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF ",
    avid(9, "569418__SHEYVAN", "A9", 0, H + 480, 40, digits=6, reel_width=32),
    "*FROM CLIP NAME:  569418__SHEYVAN__SFX-WHOOSH-DEEP-VENT-1-3.WAV ",
    avid(10, "AMBIENT_PIANO_04_CHRISROE", "A10", 0, H + 500, 1010, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AMBIENT PIANO 04 CHRISROE.WAV ",
    "*SOURCE FILE: AMBIENT PIANO 04 CHRISROE.WAV",
    avid(11, "AMBIENT_PIANO_04_CHRISROE", "A11", 0, H + 500, 1010, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AMBIENT PIANO 04 CHRISROE.WAV ",
    "*SOURCE FILE: AMBIENT PIANO 04 CHRISROE.WAV",
    avid(12, "A001C007", "V", 10 * H + 3000, H + 500, 1010, digits=6, reel_width=32),
    "*FROM CLIP NAME:  A001C007 NETZE.MOV ",
    avid(13, "SFP_CD341", "A12", 250, H + 900, 775, digits=6, reel_width=32),
    *wrapped("*FROM CLIP NAME:  ",
             "SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3", " "),
    avid(14, "SFP_CD341", "A13", 250, H + 900, 775, digits=6, reel_width=32),
    *wrapped("*FROM CLIP NAME:  ",
             "SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3.COPY.01", " "),
    "*SOURCE FILE: SFP CD341 CONTEMPORARY INDIE ROCK SOUNDTRACK 08 SFP LIGHT FOR ME.MP3",
    avid(15, "VO_F3_T5", "A6", 0, H + 1100, 400, digits=6, reel_width=32),
    "*FROM CLIP NAME:  VO FOLGE 3 TAKE 5.WAV ",
    # A dissolve on the composer's pair: the incoming cue starts inside the outgoing one.
    "000016  BL                               A10   C        00:00:00:00 00:00:00:00 "
    "01:01:00:10 01:01:00:10 ",
    avid(16, "STRINGS_RISE_02_CHRISROE", "A10", 0, H + 1510, 500, edit="D    025",
         digits=6, reel_width=32),
    "* TO CLIP NAME:  STRINGS RISE 02 CHRISROE.WAV ",
    "000017  BL                               A11   C        00:00:00:00 00:00:00:00 "
    "01:01:00:10 01:01:00:10 ",
    avid(17, "STRINGS_RISE_02_CHRISROE", "A11", 0, H + 1510, 500, edit="D    025",
         digits=6, reel_width=32),
    "* TO CLIP NAME:  STRINGS RISE 02 CHRISROE.WAV ",
    avid(18, "12_DOOR", "A9", 0, H + 1700, 50, digits=6, reel_width=32),
    "*FROM CLIP NAME:  12 DOOR SLAM, WOODEN.WAV ",
    avid(19, "TEMP_MIX", "A14", 0, H, 2500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  TEMP MIX ST.WAV ",
    avid(20, "TEMP_MIX", "A15", 0, H, 2500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  TEMP MIX ST.WAV ",
    avid(21, "BFD_COUNTER_SUIT", "A12", 1200, H + 2100, 440, digits=6, reel_width=32),
    "*FROM CLIP NAME:  BFD_COUNTER SUIT.MP3.SUB.01 ",
    "*SOURCE FILE: BFD_COUNTER SUIT.MP3",
    avid(22, "AMBIENT_PIANO_04_CHRISROE", "A11", 1500, H + 2700, 300, digits=6, reel_width=32),
    "*FROM CLIP NAME:  AMBIENT PIANO 04 CHRISROE.WAV ",
    "*SOURCE FILE: AMBIENT PIANO 04 CHRISROE.WAV",
    avid(23, "A002C001", "V", 11 * H, H + 2500, 500, digits=6, reel_width=32),
    "*FROM CLIP NAME:  A002C001 ABSPANN.MOV ",
]

# Every track field form of CMX 3600 and Avid lists: two channels (AA), picture with sound (/V),
# NONE with AUD lines for channels 3 and 4, B (channel 1 with picture), picture only, and AUD
# lines after the clip name.
SPURFELDER = [
    "TITLE:   SPURFELDER",
    "FCM: NON-DROP FRAME",
    avid(1, "AX", "AA", 0, H, 250),
    "* FROM CLIP NAME:  STEREO THEMA.WAV",
    avid(2, "AX", "AA/V", 0, H + 250, 250),
    "* FROM CLIP NAME:  MUSIKCLIP MIT BILD.MP3",
    avid(3, "AX", "NONE", 0, H + 500, 250),
    "AUD  3    4",
    "* FROM CLIP NAME:  DRITTE UND VIERTE.WAV",
    avid(4, "AX", "NONE", 0, H + 750, 250),
    "AUD  3    ",
    "* FROM CLIP NAME:  NUR DRITTE.WAV",
    avid(5, "AX", "B", 0, H + 1000, 250),
    "* FROM CLIP NAME:  B SPUR EINS.WAV",
    avid(6, "AX", "B/V", 0, H + 1250, 250),
    "* FROM CLIP NAME:  B MIT BILD.MP3",
    avid(7, "AX", "A2/V", 0, H + 1500, 250),
    "* FROM CLIP NAME:  ZWEI MIT BILD.M4A",
    # Picture only: a clip name with an audio extension gives a cue line only without a choice.
    avid(8, "AX", "V", 0, H + 1750, 250),
    "* FROM CLIP NAME:  NUR BILD MIT TON.WAV",
    avid(9, "B001C001", "V", 0, H + 2000, 250),
    "* FROM CLIP NAME:  B001C001 TOTALE.MOV",
    avid(10, "AX", "NONE", 0, H + 2250, 250),
    "* FROM CLIP NAME:  OHNE KANAL.WAV",
    avid(11, "AX", "aa", 0, H + 2500, 250),
    "* FROM CLIP NAME:  kleine spur.mp3",
    avid(12, "AX", "A5", 0, H + 2750, 250),
    "* FROM CLIP NAME:  FUENF UND SECHS.WAV",
    "AUD  6",
    avid(13, "AX", "A15", 0, H + 3000, 250),
    "* FROM CLIP NAME:  FUENFZEHN.AIFF",
    avid(14, "AX", "A/V", 0, H + 3250, 250),
    "* FROM CLIP NAME:  A MIT BILD.WAV",
    avid(15, "AX", "NONE", 0, H + 3500, 250),
    "Aud  4",
    "* FROM CLIP NAME:  VIERTE.WAV",
]


def rtf_escape(line):
    out = []
    for ch in line:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 0x80:
            out.append(ch)
        elif ch in "ÄÖÜ":
            out.append("\\'%02x" % ch.encode("cp1252")[0])
        else:
            out.append("\\u%d?" % code)
    return "".join(out)


def rtf_document(lines):
    head = ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
            "{\\colortbl ;\\red0\\green0\\blue0;}{\\*\\generator Riched20 10.0;}"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 ")
    body = "".join(rtf_escape(line) + "\\par\r\n" for line in lines)
    return (head + body + "}\r\n").encode("ascii")


def write(name, data):
    path = ROOT / "fixtures" / name
    path.write_bytes(data)


def main():
    (ROOT / "fixtures").mkdir(parents=True, exist_ok=True)
    text = lambda lines, brk: "".join(line + brk for line in lines)
    write("musik-crlf-cp1252.edl", text(MUSIK, "\r\n").encode("cp1252"))
    write("musik-cr-only.edl", text(MUSIK, "\r").encode("cp1252"))
    write("musik-lf-cr.edl", text(MUSIK, "\n\r").encode("cp1252"))
    write("musik-utf8-bom.edl", b"\xef\xbb\xbf" + text(MUSIK, "\r\n").encode("utf-8"))
    write("musik-utf16le-bom.edl", b"\xff\xfe" + text(MUSIK, "\r\n").encode("utf-16-le"))
    write("musik-utf16be-bom.edl", b"\xfe\xff" + text(MUSIK, "\n").encode("utf-16-be"))
    write("musik-rtf.edl", rtf_document(MUSIK))
    write("zwoelf-titel.edl", text(TWELVE, "\n").encode("cp1252"))
    write("sonderfaelle.edl", text(EDGE, "\r\n").encode("cp1252"))
    write("korrekturen.edl", text(KORREKTUREN, "\r\n").encode("cp1252"))
    write("ohne-musik.edl", text(OHNE_MUSIK, "\r\n").encode("cp1252"))
    write("leer.edl", b"")
    write("kopien.edl", text(KOPIEN, "\r\n").encode("cp1252"))
    write("endungen-im-namen.edl", text(ENDUNGEN, "\r\n").encode("cp1252"))
    write("kommentare.edl", text(KOMMENTARE, "\r\n").encode("cp1252"))
    write("kanaele.edl", text(KANAELE, "\r\n").encode("cp1252"))
    write("schreibweisen.edl", text(SCHREIBWEISEN, "\n").encode("cp1252"))
    write("umbrueche.edl", text(UMBRUECHE, "\n").encode("cp1252"))
    write("spuren.edl", text(SPUREN, "\r\n").encode("cp1252"))
    write("spurfelder.edl", text(SPURFELDER, "\r\n").encode("cp1252"))
    (ROOT / "sample").mkdir(parents=True, exist_ok=True)
    (ROOT / "sample" / "Beispiel.edl").write_bytes(text(MUSIK, "\r\n").encode("cp1252"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
