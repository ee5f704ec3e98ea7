-- The store of quiz-server, for SQLite and PostgreSQL alike. Statements end
-- with ";" at a line's end. The version below is kept in schema_version; a
-- server refuses a database of another version.
-- version: 1
CREATE TABLE IF NOT EXISTS schema_version (
    version INTEGER NOT NULL
);
-- The lesson: one row, its class code and the teacher's key.
CREATE TABLE IF NOT EXISTS lesson (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL,
    teacher_key TEXT NOT NULL
);
-- One row per attempt. Times are milliseconds since 1970 by the server's
-- clock; deadline_ms is null without a time limit; the counts and the grade
-- are set when the attempt ends.
CREATE TABLE IF NOT EXISTS attempts (
    id BIGINT PRIMARY KEY,
    token_sha256 TEXT NOT NULL,
    subject TEXT NOT NULL,
    student TEXT NOT NULL,
    -- The name as quiz.ini's attempts counts it: blanks and case folded, or
    -- the address where no name is asked.
    student_key TEXT NOT NULL,
    class TEXT NOT NULL,
    address TEXT NOT NULL,
    seed TEXT NOT NULL,
    started_ms BIGINT NOT NULL,
    deadline_ms BIGINT,
    questions INTEGER NOT NULL,
    state TEXT NOT NULL,
    ended_ms BIGINT,
    right_count INTEGER,
    wrong_count INTEGER,
    grade TEXT,
    result_written INTEGER NOT NULL DEFAULT 0,
    -- When a server took on writing the result file: another server takes it
    -- over only once the claim is old (its writer may have crashed).
    result_claim_ms BIGINT
);
CREATE INDEX IF NOT EXISTS attempts_by_student ON attempts (subject, student_key, started_ms);
-- One row per answer: the shown option's position (from 1; 0 for none).
CREATE TABLE IF NOT EXISTS answers (
    attempt BIGINT NOT NULL REFERENCES attempts (id),
    place INTEGER NOT NULL,
    chosen INTEGER NOT NULL,
    PRIMARY KEY (attempt, place)
);
