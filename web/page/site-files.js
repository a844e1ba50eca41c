// Files of the site (the examples, the README): fetched beside the page, or, in the single file,
// taken from the copies inlined in it.
export async function siteFile(path) {
  const inline = globalThis.consoleProgramsFiles;
  if (inline && Object.hasOwn(inline, path)) {
    const text = atob(inline[path]);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}
