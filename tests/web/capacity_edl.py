"""Avid lists of an exact size in characters, for the capacity tests and benchmarks of the page."""


def capacity_edl(characters):
    """An Avid list of exactly this many characters (CR LF line ends, ASCII only): events with
    music clip names, filled up with a comment line."""
    head = "TITLE: KAPAZITAET\r\nFCM: NON-DROP FRAME\r\n"
    parts, size, event = [head], len(head), 0
    while True:
        event += 1
        seconds = event % 80000
        tc_in = "%02d:%02d:%02d:00" % (seconds // 3600 % 24, seconds // 60 % 60, seconds % 60)
        tc_out = "%02d:%02d:%02d:12" % (seconds // 3600 % 24, seconds // 60 % 60, seconds % 60)
        block = ("%06d  AX       AA/V  C        %s %s %s %s\r\n"
                 "* FROM CLIP NAME:  TITEL %d.WAV\r\n" % (event % 1000000, tc_in, tc_out,
                                                         tc_in, tc_out, event))
        if size + len(block) + 4 > characters:
            break
        parts.append(block)
        size += len(block)
    rest = characters - size
    parts.append("*" + "X" * (rest - 3) + "\r\n")
    text = "".join(parts)
    assert len(text) == characters
    return text.encode("ascii")


def series_edl(events):
    """An Avid list of a documentary series episode with this many events: picture on V,
    interviews, atmospheres, voice-over and sound effects on A1-A9, music on A10-A13 drawn from
    forty works that recur (composer cues and library tracks, each as a stereo pair)."""
    works = [f"{'EPISODE CUE %02d CHRISROE' % n if n % 3 else 'LIB %04d UNDERSCORE' % (n * 7)}.WAV"
             for n in range(1, 41)]
    others = [("V", "A001C%03d KUESTE.MOV"), ("A", "INTERVIEW T%03d.WAV"),
              ("A3", "ATMO HAFEN %03d.WAV"), ("A5", "VO FOLGE 3 TAKE %d.WAV"),
              ("A7", "22 WATER, OCEAN WAVES %d.AIFF")]
    lines = ["TITLE:   DOKU SERIE FOLGE 7", "FCM: NON-DROP FRAME"]
    frame = 25 * 3600
    for event in range(1, events + 1):
        if event % 3 == 0:
            track = "A10" if event % 2 else "A12"
            clip = works[(event // 3) % len(works)]
            length = 25 * (8 + event % 50)
        else:
            track, pattern = others[event % len(others)]
            clip = pattern % (event % 97)
            length = 25 * (2 + event % 20)
        start = frame + (event * 37) % (40 * 60 * 25)

        def tc(frames):
            return "%02d:%02d:%02d:%02d" % (frames // 90000, frames // 1500 % 60,
                                            frames // 25 % 60, frames % 25)
        lines.append("%06d  %-32s %-5s C        00:00:00:00 %s %s %s" % (
            event, clip[:32].replace(" ", "_"), track, tc(length), tc(start), tc(start + length)))
        lines.append(f"*FROM CLIP NAME:  {clip}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")
