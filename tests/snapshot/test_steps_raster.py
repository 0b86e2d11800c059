#!/usr/bin/python3
"""A frame drawn from its --steps JSON alone: GL 1.1's transform, lighting, rasterization and the
blend model in numpy, against the tool's own picture of the same view, within 1/255 away from
edges. Run with the tool's path: test_steps_raster.py build/morventa-snapshot"""
import io
import json
import subprocess
import sys

import numpy as np
import PIL.Image

TOOL = sys.argv[1]


def read_png(data):
    """The RGB rows of a PNG, top row first, as Pillow decodes them."""
    with PIL.Image.open(io.BytesIO(data)) as picture:
        return np.asarray(picture.convert('RGB'), dtype=np.int64)


def matrix(values):
    """A GL matrix given by columns."""
    return np.array(values, dtype=np.float64).reshape(4, 4).T


FACTORS = {
    'zero': lambda s, a, d: 0.0, 'one': lambda s, a, d: 1.0,
    'src-alpha': lambda s, a, d: a, 'one-minus-src-alpha': lambda s, a, d: 1.0 - a,
}


class Frame:
    def __init__(self, document):
        self.doc = document
        self.width, self.height = document['width'], document['height']
        self.colour = np.tile(np.array(document['clear'][:3], dtype=np.float64), (self.height, self.width, 1))
        self.depth = np.full((self.height, self.width), float(document['clear_depth']))
        self.covered = []  # per step: the pixels it reached
        blend = document['blend']
        self.source_factor = FACTORS[blend['src']]
        self.destination_factor = FACTORS[blend['dst']]

    def window(self, step, points):
        """Clip and window coordinates of object-space points (n x 3)."""
        modelview = matrix(step['modelview'])
        projection = matrix(step['projection'])
        homogeneous = np.hstack([points, np.ones((len(points), 1))])
        eye = homogeneous @ modelview.T
        clip = eye @ projection.T
        ndc = clip[:, :3] / clip[:, 3:4]
        x = (ndc[:, 0] + 1) / 2 * self.width
        y = (ndc[:, 1] + 1) / 2 * self.height
        z = (ndc[:, 2] + 1) / 2
        return eye, clip[:, 3], np.stack([x, y, z], axis=1)

    def lit(self, step, eye, normals, back):
        """GL 1.1 lighting of each vertex, for the front or (two-sided) the back."""
        lighting = self.doc['lighting']
        material = lighting['material']
        diffuse = np.array(step['colour'])
        ambient = np.array(material['ambient'])
        colour = np.array(material['emission'][:3]) + ambient[:3] * np.array(lighting['model_ambient'][:3])
        colour = np.tile(colour, (len(eye), 1))
        light = lighting['lights'][step['state']['light']]
        position = np.array(light['position'])
        if back:
            normals = -normals
        if position[3] != 0:
            towards = position[:3] - eye[:, :3]
        else:
            towards = np.tile(position[:3], (len(eye), 1))
        towards /= np.linalg.norm(towards, axis=1, keepdims=True)
        lambert = np.maximum(0.0, np.sum(normals * towards, axis=1, keepdims=True))
        colour += ambient[:3] * np.array(light['ambient'][:3]) + lambert * diffuse[:3] * np.array(light['diffuse'][:3])
        return np.clip(np.hstack([colour, np.full((len(eye), 1), diffuse[3])]), 0, 1)

    def draw_body(self, step):
        geometry = step['geometry']
        vertices = np.array(geometry['vertices'], dtype=np.float64)
        eye, w, window = self.window(step, vertices)
        state = step['state']
        colours = None
        if state['lighting']:
            modelview = matrix(step['modelview'])[:3, :3]
            normals = np.array(geometry['normals'], dtype=np.float64) @ np.linalg.inv(modelview)
            normals /= np.linalg.norm(normals, axis=1, keepdims=True)
            lit = {False: self.lit(step, eye, normals, False), True: self.lit(step, eye, normals, True)}
        elif geometry['colours'] is not None:
            colours = np.clip(np.array(geometry['colours'], dtype=np.float64), 0, 1)
        else:
            colours = np.tile(np.clip(np.array(step['colour'][:3] + [step['alpha']]), 0, 1), (len(vertices), 1))
        covered = np.zeros((self.height, self.width), dtype=bool)
        for primitive in geometry['primitives']:
            for corners in triangles(geometry['mode'], primitive):
                a, b, c = (window[k] for k in corners)
                area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])
                if area == 0 or min(w[k] for k in corners) <= 0:
                    continue
                if state['lighting']:
                    vertex_colours = lit[area < 0][list(corners)]
                else:
                    vertex_colours = colours[list(corners)]
                self.fill(step, (a, b, c), [w[k] for k in corners], vertex_colours, area, covered)
        self.covered.append(covered)

    def fill(self, step, points, ws, vertex_colours, area, covered):
        a, b, c = points
        left = max(int(np.floor(min(a[0], b[0], c[0]))), 0)
        right = min(int(np.ceil(max(a[0], b[0], c[0]))), self.width - 1)
        bottom = max(int(np.floor(min(a[1], b[1], c[1]))), 0)
        top = min(int(np.ceil(max(a[1], b[1], c[1]))), self.height - 1)
        if left > right or bottom > top:
            return
        xs, ys = np.meshgrid(np.arange(left, right + 1) + 0.5, np.arange(bottom, top + 1) + 0.5)
        l0 = ((b[0] - xs) * (c[1] - ys) - (c[0] - xs) * (b[1] - ys)) / area
        l1 = ((c[0] - xs) * (a[1] - ys) - (a[0] - xs) * (c[1] - ys)) / area
        l2 = 1 - l0 - l1
        inside = (l0 >= 0) & (l1 >= 0) & (l2 >= 0)
        if not inside.any():
            return
        z = l0 * a[2] + l1 * b[2] + l2 * c[2]
        # Colours perspective-correct, by 1/w.
        p0, p1, p2 = l0 / ws[0], l1 / ws[1], l2 / ws[2]
        total = p0 + p1 + p2
        colour = (p0[..., None] * vertex_colours[0] + p1[..., None] * vertex_colours[1] + p2[..., None] * vertex_colours[2]) / total[..., None]
        rows = self.height - 1 - np.arange(bottom, top + 1)
        region = (slice(rows[-1], rows[0] + 1), slice(left, right + 1))
        # Picture rows run from the top: flip the grid.
        inside, z, colour = inside[::-1], z[::-1], colour[::-1]
        stored_depth = self.depth[region]
        state = step['state']
        passes = inside.copy()
        if state['depth_test'] and state['depth_function'] == 'less':
            passes &= z < stored_depth
        covered[region] |= inside
        destination = self.colour[region]
        source = colour[..., :3]
        alpha = colour[..., 3:4]
        if state['blend']:
            mixed = source * self.source_factor(source, alpha, destination) + destination * self.destination_factor(source, alpha, destination)
        else:
            mixed = source
        # The framebuffer holds 8 bits: each write is rounded there.
        mixed = np.round(np.clip(mixed, 0, 1) * 255) / 255
        self.colour[region] = np.where(passes[..., None], mixed, destination)
        if state['depth_test'] and state['depth_write']:
            self.depth[region] = np.where(passes, z, stored_depth)

    def draw_text(self, step):
        font = self.doc['fonts'][str(step['text']['font'])]['glyphs']
        covered = np.zeros((self.height, self.width), dtype=bool)
        for line in step['text']['lines']:
            _, w, window = self.window(step, np.array([line['raster'][:3]], dtype=np.float64))
            x, y, z = window[0]
            for byte in line['bytes']:
                glyph = font[byte]
                left, low = int(np.floor(x - glyph['xorig'])), int(np.floor(y - glyph['yorig']))
                for row, bits in enumerate(glyph['rows']):
                    value = int(bits, 16) if bits else 0
                    count = len(bits) * 4
                    for column in range(glyph['width']):
                        if value >> (count - 1 - column) & 1:
                            px, py = left + column, low + row
                            if 0 <= px < self.width and 0 <= py < self.height:
                                picture_row = self.height - 1 - py
                                covered[picture_row, px] = True
                                if z < self.depth[picture_row, px]:
                                    self.colour[picture_row, px] = step['colour'][:3]
                                    self.depth[picture_row, px] = z
                x += glyph['xmove']
        self.covered.append(covered)

    def draw(self):
        for step in self.doc['steps']:
            if step['kind'] == 'text':
                self.draw_text(step)
            else:
                self.draw_body(step)
        return np.round(self.colour * 255).astype(np.int64)

    def edges(self):
        """Pixels next to where any step's coverage changes."""
        edge = np.zeros((self.height, self.width), dtype=bool)
        for covered in self.covered:
            grown = covered.copy()
            shrunk = covered.copy()
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    moved = np.roll(np.roll(covered, dy, axis=0), dx, axis=1)
                    grown |= moved
                    shrunk &= moved
            edge |= grown & ~shrunk
        return edge


def triangles(mode, indices):
    if mode == 'triangles':
        return [tuple(indices[k:k + 3]) for k in range(0, len(indices) - 2, 3)]
    if mode == 'triangle_strip':
        return [tuple(indices[k:k + 3]) if k % 2 == 0 else (indices[k + 1], indices[k], indices[k + 2])
                for k in range(len(indices) - 2)]
    if mode == 'quads':
        out = []
        for k in range(0, len(indices) - 3, 4):
            q = indices[k:k + 4]
            out += [(q[0], q[1], q[2]), (q[0], q[2], q[3])]
        return out
    raise ValueError(mode)


def run(args):
    result = subprocess.run([TOOL] + args, capture_output=True, check=True)
    return result.stdout


def main():
    failures = 0
    views = [
        ['--example', '9.2', '--values', '20,10,10'],
        ['--example', '9.2', '--values', '7,13,16', '--size', '333x251'],
        ['--example', '9.4', '--values', '10,0,0'],
        ['--example', '9.4', '--values', '4,0,0', '--projection', 'parallel', '--size', '421x317'],
    ]
    for view in views:
        document = json.loads(run(view + ['--steps', '-']))
        picture = read_png(run(view + ['-']))
        frame = Frame(document)
        drawn = frame.draw()
        away = ~frame.edges()
        difference = np.abs(drawn - picture).max(axis=2)
        compared = int(away.sum())
        worst = int(difference[away].max())
        reached = int(np.logical_or.reduce(frame.covered).sum())
        print(f"{' '.join(view)}: {compared} pixels away from edges, {reached} reached by a step, "
              f"largest difference {worst}/255, {int((difference > 0).sum())} pixels differ anywhere")
        if worst > 1 or compared < 0.5 * frame.width * frame.height or reached < 1000:
            failures += 1
            y, x = np.unravel_index(np.argmax(np.where(away, difference, -1)), difference.shape)
            print(f"  expected (from the JSON) {drawn[y, x].tolist()} against the tool's {picture[y, x].tolist()} at {x},{y}")
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
