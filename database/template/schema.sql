-- Schema of the template database that tests copy. Statements end with ';' at the end
-- of a line; lines starting with '--' are comments.
CREATE TABLE TEMPLATE_INFO (
  NAME VARCHAR(40) NOT NULL PRIMARY KEY,
  INT_VALUE INTEGER
);
INSERT INTO TEMPLATE_INFO (NAME, INT_VALUE) VALUES ('SCHEMA', 1);
