"""Writing the generated files."""
import os


def write_if_changed(path, text):
    """Writes `text` to `path` only when it differs, so the build sees no needless change."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
