INSERT INTO PASSWORD..tbSystemConfiguration (ConfigKey, ConfigValue, Description) VALUES ('AccessCodeKey', 'QUINTAVELMORE', 'Key of the access-code cipher');
INSERT INTO PASSWORD..tbSystemConfiguration (ConfigKey, ConfigValue, Description) VALUES ('AccessCodeStart', '167', 'Start value of the access-code cipher (16 to 255)');
INSERT INTO PASSWORD..tbSystemConfiguration (ConfigKey, ConfigValue, Description) VALUES ('AccessCodeFormCode', 'ORADMIN', 'Code of the access-code form');
