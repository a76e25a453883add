// The game's saves as the browser tests see them: tokentown-save (the native build's save inspector)
// prints them as JSON, and positions are compared with a tolerance for rounding.
import { execFileSync } from 'node:child_process';

import { CheckFailed } from './checks.mjs';

// Less than this (in world units) between two saved positions is rounding, not a walk.
const SAME_PLACE = 1e-3;

// Runs tokentown-save; a save it cannot read fails the check with what it said.
export function runSaveTool(saveTool, args) {
  try {
    return execFileSync(saveTool, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    const said = `${error.stdout ?? ''}${error.stderr ?? ''}`.trim() || error.message;
    throw new CheckFailed(`tokentown-save ${args.join(' ')} failed: ${said}`);
  }
}

// The save as tokentown-save dump prints it.
export function savedState(saveTool, file) {
  return JSON.parse(runSaveTool(saveTool, ['dump', file]));
}

// The character's position in a save: { x, z }, null when unset.
export function savedPosition(saveTool, file) {
  const state = savedState(saveTool, file);
  if (!state.characterModel) throw new CheckFailed(`the save ${file} has no characterModel`);
  return { x: state.characterModel.X ?? null, z: state.characterModel.Z ?? null };
}

export const showPosition = ({ x, z }) => (x === null || z === null ? 'unset' : `(${x.toFixed(3)}, ${z.toFixed(3)})`);

export function samePlace(a, b) {
  if (a.x === null || b.x === null || a.z === null || b.z === null) return a.x === b.x && a.z === b.z;
  return Math.hypot(a.x - b.x, a.z - b.z) < SAME_PLACE;
}
