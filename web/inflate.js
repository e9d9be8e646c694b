// Unpacks gzip's bytes for a browser that cannot unpack a stream itself: the deflate format's three kinds of
// block (stored, with the fixed codes, and with codes of their own), one member, its length checked.
'use strict';

const pinewoodGunzip = (() => {
  const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258];
  const lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
    13, 13];
  const lengthsOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical code from its symbols' lengths: how many codes of each length, and the symbols in code order.
  function codeOf(lengths) {
    const counts = new Uint16Array(16);
    for (const length of lengths) counts[length] += 1;
    counts[0] = 0;
    const next = new Uint16Array(16);
    for (let length = 1; length < 16; length += 1) next[length] = next[length - 1] + counts[length - 1];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((length, symbol) => {
      if (length) symbols[next[length]++] = symbol;
    });
    return { counts, symbols };
  }

  const fixedLengths = codeOf(Array.from({ length: 288 }, (_, symbol) =>
    (symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8)));
  const fixedDistances = codeOf(new Array(30).fill(5));

  function inflate(input, start, expected) {
    let at = start;
    let held = 0;  // bits read from the input and not yet used, the first in the lowest
    let heldCount = 0;
    let out = new Uint8Array(expected);
    let size = 0;
    const fail = (why) => { throw new Error(`not gzip: ${why}`); };
    const bits = (count) => {
      while (heldCount < count) {
        if (at >= input.length) fail('cut short');
        held |= input[at++] << heldCount;
        heldCount += 8;
      }
      const value = held & ((1 << count) - 1);
      held >>>= count;
      heldCount -= count;
      return value;
    };
    // Huffman codes are read a bit at a time, the first bit the highest.
    const decode = ({ counts, symbols }) => {
      let code = 0;
      let first = 0;
      let index = 0;
      for (let length = 1; length < 16; length += 1) {
        code |= bits(1);
        const count = counts[length];
        if (code - first < count) return symbols[index + code - first];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
      }
      return fail('a code that no symbol has');
    };
    const room = (more) => {
      if (size + more <= out.length) return;
      const larger = new Uint8Array(Math.max(out.length * 2, size + more));
      larger.set(out.subarray(0, size));
      out = larger;
    };
    let last = 0;
    while (!last) {
      last = bits(1);
      const kind = bits(2);
      if (kind === 0) {
        // Stored: from the next whole byte, its length and that length's complement.
        held = 0;
        heldCount = 0;
        if (at + 4 > input.length) fail('cut short');
        const length = input[at] | (input[at + 1] << 8);
        if ((length ^ (input[at + 2] | (input[at + 3] << 8))) !== 0xffff) fail('a stored length that is not');
        at += 4;
        if (at + length > input.length) fail('cut short');
        room(length);
        out.set(input.subarray(at, at + length), size);
        size += length;
        at += length;
        continue;
      }
      if (kind === 3) fail('a block of no kind');
      let lengths = fixedLengths;
      let distances = fixedDistances;
      if (kind === 2) {
        const literals = bits(5) + 257;
        const distanceCount = bits(5) + 1;
        const lengthsCount = bits(4) + 4;
        const codeLengths = new Array(19).fill(0);
        for (let i = 0; i < lengthsCount; i += 1) codeLengths[lengthsOrder[i]] = bits(3);
        const lengthsCode = codeOf(codeLengths);
        const all = [];
        while (all.length < literals + distanceCount) {
          const symbol = decode(lengthsCode);
          if (symbol < 16) {
            all.push(symbol);
            continue;
          }
          if (symbol === 16 && !all.length) fail('a repeat of nothing');
          const [times, length] = symbol === 16 ? [3 + bits(2), all[all.length - 1]]
            : symbol === 17 ? [3 + bits(3), 0] : [11 + bits(7), 0];
          for (let i = 0; i < times; i += 1) all.push(length);
        }
        if (all.length > literals + distanceCount) fail('lengths beyond the count');
        lengths = codeOf(all.slice(0, literals));
        distances = codeOf(all.slice(literals));
      }
      for (;;) {
        const symbol = decode(lengths);
        if (symbol < 256) {
          room(1);
          out[size++] = symbol;
        } else if (symbol === 256) {
          break;
        } else {
          if (symbol > 285) fail('a length of no size');
          const length = lengthBase[symbol - 257] + bits(lengthExtra[symbol - 257]);
          const code = decode(distances);
          if (code > 29) fail('a distance of no size');
          const distance = distanceBase[code] + bits(distanceExtra[code]);
          if (distance > size) fail('a distance before the start');
          room(length);
          for (let i = 0; i < length; i += 1, size += 1) out[size] = out[size - distance];
        }
      }
    }
    return { bytes: out.subarray(0, size), end: at };
  }

  // One gzip member: its header, what it holds, and its check and length, of which the length is compared.
  return (input) => {
    if (input.length < 18 || input[0] !== 0x1f || input[1] !== 0x8b || input[2] !== 8) throw new Error('not gzip');
    const flags = input[3];
    let at = 10;
    if (flags & 4) at += 2 + (input[at] | (input[at + 1] << 8));
    for (const flag of [8, 16]) {
      if (!(flags & flag)) continue;
      while (at < input.length && input[at] !== 0) at += 1;
      at += 1;
    }
    if (flags & 2) at += 2;
    const told = input.length >= 4 ?
      (input[input.length - 4] | (input[input.length - 3] << 8) | (input[input.length - 2] << 16) |
        (input[input.length - 1] << 24)) >>> 0 : 0;
    const { bytes, end } = inflate(input, at, told);
    if (end + 8 > input.length || bytes.length % 2 ** 32 !== told) throw new Error('not gzip: its length is wrong');
    return bytes;
  };
})();
