#!/usr/bin/env python3
"""Checks that the translations are complete.

For every area (a set of folders of src/ with its translations/<area>_<lang>.ts)
lupdate is run over a copy of the area's files: it must find no word that is
not in them yet, and none of them may keep a word the sources no longer have.
Every entry must be translated and none left "unfinished". Every folder of
src/ that has words to translate must belong to an area.

    check-translations.py LUPDATE SOURCE_DIR LANGS AREA=FOLDER[,FOLDER...] ...

LANGS is a comma-separated list (de,ru).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TRANSLATABLE = re.compile(r'\btr\(|\bQT_TR_NOOP|\bQT_TRANSLATE_NOOP|QCoreApplication::translate\(')


def messages(ts_file):
    """(context, source, comment) -> translation element, for every entry."""
    found = {}
    for context in ET.parse(ts_file).getroot().iter('context'):
        name = context.findtext('name', '')
        for message in context.iter('message'):
            key = (name, message.findtext('source', ''), message.findtext('comment', ''))
            found[key] = message.find('translation')
    return found


def translated(translation):
    if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
        return False
    forms = translation.findall('numerusform')
    if forms:
        return all((form.text or '').strip() for form in forms)
    return bool((translation.text or '').strip())


def describe(key):
    context, source, comment = key
    return '%s: "%s"%s' % (context, source, ' (%s)' % comment if comment else '')


def check_area(lupdate, source_dir, area, folders, languages):
    problems = []
    committed = [os.path.join(source_dir, 'translations', '%s_%s.ts' % (area, lang)) for lang in languages]
    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for ts in committed:
            if not os.path.exists(ts):
                problems.append('%s is missing' % os.path.relpath(ts, source_dir))
                continue
            copy = os.path.join(scratch, os.path.basename(ts))
            shutil.copy(ts, copy)
            copies.append((ts, copy))
        if not copies:
            return problems
        command = [lupdate, '-silent', '-no-obsolete', '-locations', 'none',
                   '-I', os.path.join(source_dir, 'src')]
        command += [os.path.join(source_dir, folder) for folder in folders]
        command += ['-ts'] + [copy for _, copy in copies]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for ts, copy in copies:
            name = os.path.relpath(ts, source_dir)
            before, after = messages(ts), messages(copy)
            for key in sorted(after.keys() - before.keys()):
                problems.append('%s lacks %s (run the update_translations target)' % (name, describe(key)))
            for key in sorted(before.keys() - after.keys()):
                problems.append('%s keeps %s, which the sources no longer have' % (name, describe(key)))
            for key, translation in sorted(before.items()):
                if not translated(translation):
                    problems.append('%s: %s is not translated' % (name, describe(key)))
    return problems


def uncovered_folders(source_dir, covered):
    problems = []
    src = os.path.join(source_dir, 'src')
    for folder, _, files in os.walk(src):
        relative = os.path.relpath(folder, source_dir)
        if any(relative == c or relative.startswith(c + os.sep) for c in covered):
            continue
        for file in files:
            if file.endswith(('.cpp', '.h')):
                with open(os.path.join(folder, file), encoding='utf-8') as text:
                    if TRANSLATABLE.search(text.read()):
                        problems.append('%s has words to translate but belongs to no area' % relative)
                        break
    return problems


def main(argv):
    if len(argv) < 5:
        print(__doc__)
        return 2
    lupdate, source_dir, languages = argv[1], argv[2], argv[3].split(',')
    problems, covered = [], []
    for spec in argv[4:]:
        area, folders = spec.split('=', 1)
        folders = [f for f in folders.split(',') if f]
        covered += folders
        problems += check_area(lupdate, source_dir, area, folders, languages)
    problems += uncovered_folders(source_dir, covered)
    for problem in problems:
        print(problem)
    if problems:
        print('%d translation problem(s)' % len(problems))
        return 1
    print('translations complete')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
