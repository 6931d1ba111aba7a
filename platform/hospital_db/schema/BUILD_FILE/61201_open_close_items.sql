-- "1" on an item charged by the hour between switching its supply on and off (piped oxygen).
ALTER TABLE BUILD_FILE..tbCoOtherRevenue ADD COLUMN IsOpenCLose TEXT;
