-- Values every workstation must share: the access-code cipher and the access-code form's code.
CREATE TABLE PASSWORD..tbSystemConfiguration (
    ConfigKey TEXT PRIMARY KEY,
    ConfigValue TEXT,
    Description TEXT
);
